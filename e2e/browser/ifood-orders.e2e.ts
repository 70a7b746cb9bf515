import { expect, test, type Locator, type Page } from "@playwright/test";
import { signInToConsole } from "../support/console-page";
import { Courier } from "../support/courier";
import { IfoodSandbox, type IfoodOrder } from "../support/ifood-sandbox";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import { dialogTitled } from "../support/shift-console";
import { StoreDesk } from "../support/store-api";

// The shift's iFood orders page against a real service whose iFood is the sandbox: an order
// arrives, is confirmed in the Gestor, shows its details as iFood gives them, is marked ready
// (and iFood hears it), and a cancellation is asked for and later accepted or denied by iFood.
// An own delivery that leaves in a route is told to iFood as dispatched.

let own: OwnConsole;
let desk: StoreDesk;
let ifood: IfoodSandbox;
let shiftId: string;

test.beforeAll(async () => {
  own = await startOwnConsole(92);
  desk = await StoreDesk.signIn(own.apiUrl, own.account("OWNER"), own.sandboxToken);
  ifood = await IfoodSandbox.of(desk, own.apiUrl, own.sandboxToken);
  await ifood.putMerchant("centro", { name: "Loja Centro", ifoodName: "Pizzaria Centro" });
  shiftId = await desk.openShift();
});

test.afterAll(async () => {
  await own?.stop();
});

const column = (page: Page, title: string): Locator =>
  page.getByRole("region", { name: title, exact: true });
const card = (page: Page, title: string, displayId: string): Locator =>
  column(page, title).getByRole("article", { name: `#${displayId}`, exact: true });
const panel = (page: Page): Locator =>
  page.getByRole("complementary", { name: "Detalhe do pedido" });
const section = (page: Page, title: string): Locator =>
  panel(page).getByRole("region", { name: title, exact: true });

/** A pickup from the Centro store with what iFood tells about it. */
function pickup(displayId: string): IfoodOrder {
  return {
    ifoodOrderId: `ifood-${displayId}`,
    displayId,
    merchantId: "centro",
    ifoodStoreName: "Pizzaria Centro",
    fulfillment: "PICKUP",
    streetName: "Rua Dr. Souza Alves",
    streetNumber: "120",
    customerName: `Cliente ${displayId}`,
    paymentMethod: "CREDIT",
    confirmed: false,
    details: {
      customer: { documentNumber: "12345678901", documentType: "CPF" },
      payments: {
        methods: [{ method: "CREDIT", type: "ONLINE", value: 62.9, brand: "VISA" }],
      },
      total: { orderAmount: 62.9 },
      benefits: [
        {
          target: "CART",
          value: 5,
          campaignName: "Semana da pizza",
          sponsors: [{ name: "IFOOD", value: 5 }],
        },
      ],
      items: [
        {
          quantity: 1,
          name: "Pizza grande",
          totalPrice: 57.9,
          observations: "Sem cebola",
          options: [{ quantity: 1, name: "Borda recheada", price: 8 }],
        },
      ],
      deliveryObservations: null,
      additionalFees: [
        { description: "Taxa de serviço", value: 0.99, liabilities: [{ name: "IFOOD" }] },
      ],
    },
  };
}

async function openOrdersPage(page: Page): Promise<void> {
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));
  await page.goto(`${own.uiUrl}/pedidos-ifood`);
  await expect(page.getByRole("heading", { name: "Pedidos iFood" })).toBeVisible();
}

/** "Solicitar cancelamento" from the panel, with a reason, a note and the confirmation. */
async function requestCancellation(page: Page, reason: string, note: string): Promise<void> {
  await panel(page).getByRole("button", { name: "Solicitar cancelamento" }).click();
  const dialog = page.getByRole("dialog", { name: "Solicitar cancelamento" });
  await dialog.getByRole("combobox").selectOption({ label: reason });
  await dialog.getByPlaceholder("Detalhe para o iFood").fill(note);
  await dialog.getByRole("button", { name: "Solicitar cancelamento" }).click();
  const question = page.getByRole("alertdialog", { name: "Solicitar cancelamento no iFood?" });
  await expect(question).toContainText(`Motivo: ${reason}`);
  await question.getByRole("button", { name: "Solicitar cancelamento" }).click();
  await expect(dialog).toContainText("Solicitação enviada. Aguardando o iFood.");
  await dialog.getByRole("button", { name: "Fechar" }).click();
  await expect(dialog).toHaveCount(0);
}

test("a pickup is confirmed, shows iFood's details, is marked ready and cancelled by iFood on request", async ({
  page,
}) => {
  const order = pickup("7101");
  const sent = await ifood.send(order);
  expect(sent.orderId).not.toBeNull();
  await openOrdersPage(page);

  await expect(card(page, "Novo", "7101")).toContainText("Aguardando confirmação no Gestor");
  await ifood.confirm(order.ifoodOrderId);
  const preparing = card(page, "Em preparo", "7101");
  await expect(preparing).toContainText("Retirada");

  // The details panel: the page's data and, live from iFood, payment, discounts, items and fees.
  await preparing.getByRole("button").first().click();
  await expect(panel(page)).toContainText("#7101");
  await expect(panel(page)).toContainText("Loja no iFood: Pizzaria Centro");
  const payment = section(page, "Pagamento no iFood");
  await expect(payment).toContainText("Crédito");
  await expect(payment).toContainText(/Pago online · R\$\s62,90 · VISA/);
  await expect(payment).toContainText(/Total do pedido\s*R\$\s62,90/);
  const discounts = section(page, "Descontos");
  await expect(discounts).toContainText("No carrinho");
  await expect(discounts).toContainText("Semana da pizza");
  await expect(discounts).toContainText("Pago por iFood");
  const items = section(page, "Itens");
  await expect(items).toContainText("1 × Pizza grande");
  await expect(items).toContainText("1 × Borda recheada");
  await expect(items).toContainText("Obs.: Sem cebola");
  await expect(section(page, "Documento")).toContainText("123.456.789-01");
  await expect(section(page, "Taxas adicionais")).toContainText("Taxa de serviço");

  // The ready notice: the card says when, and iFood is told.
  await preparing.getByRole("button", { name: "Avisar pedido pronto" }).click();
  await expect(preparing).toContainText(/Pronto avisado às \d\d:\d\d/);
  await expect(preparing.getByRole("button", { name: "Avisar pedido pronto" })).toHaveCount(0);
  await expect.poll(() => ifood.noticesOf(order.ifoodOrderId)).toEqual(["READY_FOR_PICKUP"]);

  // A cancellation is only asked for: the order stays where it was with the badge.
  await requestCancellation(page, "Item indisponível", "Acabou a massa");
  await expect(preparing).toContainText("Cancelamento solicitado");
  await expect(panel(page)).toContainText("Cancelamento já solicitado — aguardando o iFood.");
  expect(await ifood.cancellationRequests(order.ifoodOrderId)).toEqual([
    expect.objectContaining({
      cancellationCode: "503",
      reason: "Acabou a massa",
      state: "WAITING",
    }),
  ]);

  // iFood accepts it.
  await ifood.acceptCancellation(order.ifoodOrderId);
  const cancelled = card(page, "Cancelado", "7101");
  await expect(cancelled).toBeVisible();
  await expect(panel(page)).toContainText("Pedido cancelado pelo iFood.");
  expect((await ifood.cancellationRequests(order.ifoodOrderId))[0].state).toBe("ACCEPTED");
});

test("a denied cancellation request leaves the order as it was and may be asked again", async ({
  page,
}) => {
  const order = { ...pickup("7102"), confirmed: true };
  await ifood.send(order);
  await openOrdersPage(page);
  const preparing = card(page, "Em preparo", "7102");
  await preparing.getByRole("button").first().click();

  await requestCancellation(page, "Problemas de sistema", "Sistema fora do ar");
  await expect(preparing).toContainText("Cancelamento solicitado");
  await ifood.denyCancellation(order.ifoodOrderId);
  await expect(preparing).not.toContainText("Cancelamento solicitado");
  await expect(panel(page).getByRole("button", { name: "Solicitar cancelamento" })).toBeEnabled();
  expect((await ifood.cancellationRequests(order.ifoodOrderId))[0].state).toBe("DENIED");
});

test("an own delivery that leaves in a route is told to iFood as dispatched", async ({ page }) => {
  const courier = await Courier.signIn(own.apiUrl, own.account("MOTOBOY"));
  await desk.schedule(shiftId, courier.id);
  const order: IfoodOrder = {
    ifoodOrderId: "ifood-7103",
    displayId: "7103",
    merchantId: "centro",
    fulfillment: "OWN_DELIVERY",
    streetName: "Rua Visconde do Rio Branco",
    streetNumber: "45",
    latitude: -23.0172,
    longitude: -45.5553,
    confirmed: true,
  };
  const sent = await ifood.send(order);
  await openOrdersPage(page);
  await expect(card(page, "Em preparo", "7103")).toBeVisible();

  const route = await desk.call<{ id: string }>("POST", "/route", {
    shiftId,
    orderIds: [sent.orderId],
    motoboyId: courier.id,
  });
  await desk.call("PATCH", `/route/${route.id}/dispatch`);
  await expect(card(page, "Despachado", "7103")).toContainText(courier.name);
  await expect.poll(() => ifood.noticesOf(order.ifoodOrderId)).toEqual(["DISPATCHED"]);
});

test("a dispute iFood opens with a deadline shows on the page", async ({ page }) => {
  const order = { ...pickup("7104"), confirmed: true };
  await ifood.send(order);
  const expiresAt = new Date(Date.now() + 10 * 60_000).toISOString();
  await ifood.openDispute(order.ifoodOrderId, expiresAt);
  await openOrdersPage(page);
  await expect(card(page, "Em preparo", "7104")).toContainText("Negociação aberta");
  await expect(page.getByText(/vence em/).first()).toBeVisible();
  await card(page, "Em preparo", "7104").getByRole("button").first().click();
  await expect(panel(page)).toContainText("Negociação aberta. Responda pelo Gestor de Pedidos.");
  await expect(dialogTitled(page, "Solicitar cancelamento")).toHaveCount(0);
});
