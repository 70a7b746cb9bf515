import { expect, test } from "@playwright/test";
import { apiUrl, demoAccount } from "../support/accounts";
import { DesktopHarness } from "../support/desktop";
import { bodyHas, keepScreenshot, press, signInOnDesktop } from "../support/desktop-console";

// The dispatch console in the real window: the owner of a store of its own signs in, opens the
// shift from the pre-open screen and sees an order entered through the API arrive live.

const DESKTOP_STORE = 3;
const harness = new DesktopHarness();

async function apiToken(email: string, password: string): Promise<string> {
  const login = await fetch(`${apiUrl()}/auth/login`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ email, password }),
  });
  expect(login.status).toBe(200);
  return ((await login.json()) as { accessToken: string }).accessToken;
}

test.describe.serial("the dispatch console in the desktop window", () => {
  test.beforeAll(async () => {
    await harness.start();
  });
  test.afterAll(async () => {
    await harness.stop();
  });

  test("opens a shift and shows an order entered through the API", async () => {
    const owner = demoAccount("OWNER", DESKTOP_STORE);
    const session = await harness.openProgram();
    try {
      await signInOnDesktop(session, owner);
      await session.waitFor(bodyHas("Nenhum turno aberto"), "the pre-open screen", 30_000);

      await press(session, "button", "Abrir turno");
      await session.waitFor(bodyHas("Abrir turno?"), "the confirmation");
      await press(session, '[role="alertdialog"] button', "Abrir turno");
      await session.waitFor(bodyHas("Pendentes"), "the open-shift console", 30_000);
      await session.waitFor(bodyHas("Conectado"), "the real-time channel", 30_000);

      const token = await apiToken(owner.email, owner.password);
      const created = await fetch(`${apiUrl()}/order/manual`, {
        method: "POST",
        headers: { "Content-Type": "application/json", Authorization: `Bearer ${token}` },
        body: JSON.stringify({
          streetName: "Rua Quatro de Março",
          streetNumber: "120",
          neighborhood: "Centro",
          customerName: "Cliente da Janela",
          amountToCollect: 42.5,
          paymentMethod: "CASH",
          changeFor: 50,
        }),
      });
      expect(created.status).toBe(201);
      // No reload by hand: the push event brings the card.
      await session.waitFor(bodyHas("Cliente da Janela"), "the new order's card", 30_000);
      await session.waitFor(bodyHas("42,50"), "the amount to collect", 10_000);

      await keepScreenshot(session, "desktop-dispatch-console.png", "dispatch console");
    } finally {
      await session.end();
    }
  });
});
