import { expect, test } from "@playwright/test";
import { apiUrl, demoAccount, sandboxToken } from "../support/accounts";
import { DesktopHarness } from "../support/desktop";
import { bodyHas, keepScreenshot, signInOnDesktop } from "../support/desktop-console";
import { orderOfCustomer } from "../support/entered-orders";
import { StoreDesk } from "../support/store-api";
import { focusOn, Key, pressKeys, tabTo, waitForFocusOn } from "../support/webdriver-keyboard";

// An order entered by hand in the real window with the keyboard alone: the street picked from
// the suggestions with the arrow keys, the number searched with Enter, the fields reached with
// Tab, the order launched with Enter; its card then shows what to collect.

const ORDER_ENTRY_STORE = 5;
const CUSTOMER = "Cliente do Teclado";
const harness = new DesktopHarness();

const focusedValueIs = (value: string) =>
  `return document.activeElement?.value === ${JSON.stringify(value)};`;

test.describe.serial("order entry in the desktop window", () => {
  test.beforeAll(async () => {
    await harness.start();
  });
  test.afterAll(async () => {
    await harness.stop();
  });

  test("an order is entered with the keyboard alone and its card shows the change", async () => {
    test.setTimeout(120_000);
    const owner = demoAccount("OWNER", ORDER_ENTRY_STORE);
    const desk = await StoreDesk.signIn(apiUrl(), owner, sandboxToken());
    const shiftId = await desk.openShift();

    const session = await harness.openProgram();
    try {
      await signInOnDesktop(session, owner);
      await session.waitFor(bodyHas("Conectado"), "the open-shift console", 30_000);

      await focusOn(session, "button", "+ Lançar pedido");
      await pressKeys(session, Key.Enter);
      await session.waitFor(bodyHas("Pedido por telefone, WhatsApp ou balcão"), "the dialog");
      // The street field has the focus on opening.
      await waitForFocusOn(session, "Rua");

      await pressKeys(session, "Duq");
      await session.waitFor(
        `const list = document.getElementById("street-suggestions");
         return Boolean(list && list.textContent.includes("Rua Duque de Caxias — Taubaté"));`,
        "the street suggestions",
      );
      await pressKeys(session, Key.ArrowDown + Key.Enter);
      await waitForFocusOn(session, "Número");
      await pressKeys(session, "120" + Key.Enter);
      await session.waitFor(bodyHas("Endereço encontrado"), "the address on the map");
      await session.waitFor(bodyHas("0,6 km da loja"), "its distance");

      await tabTo(session, "Nome do cliente");
      await pressKeys(session, CUSTOMER);
      // Cash is the payment chosen on opening.
      await tabTo(session, "Valor total");
      await pressKeys(session, "4200");
      await session.waitFor(focusedValueIs("42,00"), "the total typed");
      await tabTo(session, "Troco para");
      await pressKeys(session, "5000");
      await session.waitFor(focusedValueIs("50,00"), "the change typed");
      await tabTo(session, "Lançar pedido");
      await pressKeys(session, Key.Enter);
      await session.waitFor(
        `return !document.body.textContent.includes("Pedido por telefone, WhatsApp ou balcão");`,
        "the dialog closed",
      );

      const order = await orderOfCustomer(desk, shiftId, CUSTOMER);
      expect(order).toMatchObject({
        streetName: "Rua Duque de Caxias",
        streetNumber: "120",
        paymentMethod: "CASH",
        amountToCollect: 42,
        changeFor: 50,
        deliveryFee: 6,
        coordinateSource: "GEOCODED",
      });
      await session.waitFor(
        `const card = document.querySelector(${JSON.stringify(`article[aria-label="#${order.displayId}"]`)});
         const text = card?.textContent.replace(/\\s+/g, " ") ?? "";
         return text.includes("Dinheiro R$ 42,00") && text.includes("Troco") && text.includes("${CUSTOMER}");`,
        "the order's card with what to collect",
      );

      await keepScreenshot(session, "desktop-order-entry.png", "order entered");
    } finally {
      await session.end();
    }
  });
});
