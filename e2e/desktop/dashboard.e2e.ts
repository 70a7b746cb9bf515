import { expect, test } from "@playwright/test";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { apiUrl, demoAccount } from "../support/accounts";
import { DesktopHarness } from "../support/desktop";
import { artefactsDir } from "../support/paths";
import type { WebDriverSession } from "../support/webdriver";

// The dispatch console in the real window: the owner of a store of its own signs in, opens the
// shift from the pre-open screen and sees an order entered through the API arrive live.

const APP = "app://main";
const DESKTOP_STORE = 3;
const harness = new DesktopHarness();

const bodyHas = (text: string) =>
  `return document.body.innerText.includes(${JSON.stringify(text)});`;

async function press(session: WebDriverSession, selector: string, label: string): Promise<void> {
  const clicked = await session.execute<boolean>(
    `const b = [...document.querySelectorAll(arguments[0])].find((x) => x.textContent.trim() === arguments[1] && !x.disabled);
     if (b) b.click();
     return Boolean(b);`,
    [selector, label],
  );
  expect(clicked, `button "${label}"`).toBe(true);
}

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
      await session.navigate(`${APP}/login`);
      await session.waitFor(bodyHas("Entre no painel da loja"), "the sign-in card");
      await session.type(await session.find('input[placeholder="E-mail"]'), owner.email);
      await session.type(await session.find('input[placeholder="Senha"]'), owner.password);
      await press(session, "button", "Entrar");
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

      await session.executeAsync<null>(
        "const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(null)));",
      );
      mkdirSync(artefactsDir, { recursive: true });
      const shot = await session.screenshot();
      writeFileSync(join(artefactsDir, "desktop-dispatch-console.png"), shot);
      await test.info().attach("dispatch console", { body: shot, contentType: "image/png" });
    } finally {
      await session.end();
    }
  });
});
