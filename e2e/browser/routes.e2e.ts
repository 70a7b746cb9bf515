import { expect, test, type Locator, type Page } from "@playwright/test";
import {
  buildRoute,
  expectPhotoShownThenClose,
  pendingCard,
  pendingPanel,
  signInToConsole,
} from "../support/console-page";
import { Courier } from "../support/courier";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import { stripedPng } from "../support/photo";
import { StoreDesk, type StoreOrder } from "../support/store-api";

// Routes from building to the end, the console and three couriers' phones working on one shift:
// routes built with the courier picker, sent out by the console or by the courier, a delivery
// with its photo arriving live, a route changed, one undone, one concluded, and a delivery marked
// by the console. Each test sets up its own routes through the service and gives its couriers
// back, so a failing step leaves the others meaningful.

const PHOTO_WIDTH = 44;

let own: OwnConsole;
let desk: StoreDesk;
let couriers: Courier[] = [];
let shiftId = "";

test.beforeAll(async () => {
  own = await startOwnConsole(61);
  desk = await StoreDesk.signIn(own.apiUrl, own.account("OWNER"), own.sandboxToken);
  shiftId = await desk.openShift();
  couriers = await Promise.all(
    [0, 1, 2].map((nth) => Courier.signIn(own.apiUrl, own.account("MOTOBOY", nth))),
  );
  for (const courier of couriers) await desk.schedule(shiftId, courier.id);
});

test.afterAll(async () => {
  await own?.stop();
});

// A courier holds one open route at a time: whatever a test left open is closed after it.
test.afterEach(async () => {
  for (const courier of couriers) {
    for (const route of await courier.routes()) {
      const action = route.status === "ASSIGNED" ? "cancel" : "complete";
      await desk.call("PATCH", `/route/${route.id}/${action}`);
    }
  }
});

const courier = (nth: number): Courier => {
  const found = couriers[nth];
  if (!found) throw new Error(`no courier ${nth}`);
  return found;
};

function receive(displayId: string, streetNumber: string): Promise<StoreOrder> {
  return desk.receiveIfoodOrder({
    displayId,
    streetName: "Avenida Independência",
    streetNumber,
    customerName: `Cliente ${displayId}`,
  });
}

/** A route of the given orders built through the service; `out` also sends it on its way. */
async function routeFor(orders: StoreOrder[], to: Courier, out: boolean): Promise<string> {
  const { id } = await desk.call<{ id: string }>("POST", "/route", {
    shiftId,
    orderIds: orders.map((order) => order.id),
    motoboyId: to.id,
  });
  if (out) await to.dispatch(id);
  return id;
}

const routesColumn = (page: Page) => page.getByRole("region", { name: "Em rota", exact: true });
const routeCard = (page: Page, who: Courier) =>
  routesColumn(page).getByRole("region", { name: `Rota de ${who.name}`, exact: true });
const unitCard = (scope: Locator, displayId: string) =>
  scope.getByRole("article", { name: `#${displayId}`, exact: true });
const finished = (page: Page) =>
  routesColumn(page).getByRole("region", { name: "Entregues", exact: true });
const dialogTitled = (page: Page, title: string) =>
  page.locator('[role="dialog"], [role="alertdialog"]').filter({
    has: page.getByRole("heading", { name: title, exact: true }),
  });

async function chooseRouteMenuItem(page: Page, menuButton: Locator, item: string) {
  await menuButton.click();
  await page.getByRole("menuitem", { name: item, exact: true }).click();
}

async function routeStatus(routeId: string): Promise<string | undefined> {
  const routes = await desk.call<{ id: string; status: string }[]>(
    "GET",
    `/route/shift/${shiftId}`,
  );
  return routes.find((route) => route.id === routeId)?.status;
}

test("routes built with the courier picker leave forced by the console and sent by the courier", async ({
  page,
}) => {
  const [first, second, third] = [
    await receive("8101", "101"),
    await receive("8102", "102"),
    await receive("8103", "103"),
  ];
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));

  await buildRoute(page, ["8101", "8102"], courier(0).name);
  await buildRoute(page, ["8103"], courier(1).name);
  await expect(pendingCard(page, "8101")).toHaveCount(0);
  await expect(pendingCard(page, "8103")).toHaveCount(0);
  await expect(pendingPanel(page)).toContainText("Aguardando despacho");
  const forced = await courier(0).routeWith(first.id);
  const sent = await courier(1).routeWith(third.id);
  expect(forced.routeOrders.map((stop) => stop.order.id).sort()).toEqual(
    [first.id, second.id].sort(),
  );

  await chooseRouteMenuItem(
    page,
    page.getByRole("button", { name: `Menu da rota de ${courier(0).name}` }),
    "Forçar despacho",
  );
  const force = page.getByRole("alertdialog", { name: "Forçar despacho?" });
  await expect(force).toContainText(
    "Use somente se o motoboy não conseguir despachar a rota pelo app.",
  );
  await expect(force).toContainText(`${courier(0).name}: 2 entregas`);
  await force.getByRole("button", { name: "Forçar despacho" }).click();
  await expect(routeCard(page, courier(0))).toContainText("saiu às");
  await expect(unitCard(routeCard(page, courier(0)), "8101")).toBeVisible();
  expect(await routeStatus(forced.id)).toBe("DISPATCHED");

  // The other route leaves from the courier's phone; the console follows without a reload.
  await courier(1).dispatch(sent.id);
  await expect(unitCard(routeCard(page, courier(1)), "8103")).toBeVisible();
  await expect(pendingPanel(page)).not.toContainText("Aguardando despacho");
});

test("a delivery made with a photo shows live in the delivered list, whose photo opens", async ({
  page,
}) => {
  const photographed = await receive("8201", "201");
  const plain = await receive("8202", "202");
  await routeFor([photographed, plain], courier(0), true);
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));
  await expect(unitCard(routeCard(page, courier(0)), "8201")).toBeVisible();

  await courier(0).uploadDeliveryPhoto(photographed.id, stripedPng(PHOTO_WIDTH, 28));
  await courier(0).markDelivered(photographed.id);
  await expect(unitCard(routeCard(page, courier(0)), "8201")).toHaveCount(0);
  await expect(finished(page)).toContainText("8201");

  await finished(page).getByRole("button", { name: "Ver todas" }).click();
  const delivered = page.getByRole("region", { name: "Entregues", exact: true });
  const card = unitCard(delivered, "8201");
  await expect(card).toContainText("Com foto");
  await expect(card).toContainText(/Entregue às \d\d:\d\d/);

  // The delivered view follows the courier too.
  await courier(0).markDelivered(plain.id);
  await expect(unitCard(delivered, "8202")).toContainText(/Entregue às \d\d:\d\d/);
  await expect(unitCard(delivered, "8202")).not.toContainText("Com foto");

  await card.getByRole("button", { name: "Mais opções do pedido" }).click();
  await page.getByRole("menuitem", { name: "Ver foto" }).click();
  await expectPhotoShownThenClose(page, "Foto de comprovação", PHOTO_WIDTH);

  await delivered.getByRole("button", { name: "Em rota" }).click();
  await expect(routesColumn(page)).toBeVisible();
});

test("an order unticked in “Alterar rota” leaves the dispatched route and returns to Pendentes", async ({
  page,
}) => {
  const kept = await receive("8301", "301");
  const removed = await receive("8302", "302");
  const routeId = await routeFor([kept, removed], courier(1), true);
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));

  const card = routeCard(page, courier(1));
  await chooseRouteMenuItem(
    page,
    card.getByRole("button", { name: "Menu da rota" }),
    "Alterar rota",
  );
  const panel = pendingPanel(page);
  await expect(panel).toContainText("Editando rota — 2 entregas");
  await expect(panel).toContainText(
    "Rota já despachada. O motoboy será avisado da alteração no app.",
  );
  await unitCard(panel, "8302").click();
  await expect(panel).toContainText("Editando rota — 1 entrega");
  await panel.getByRole("button", { name: "Salvar" }).click();

  const question = page.getByRole("alertdialog", {
    name: `Remover entrega da rota de ${courier(1).name}?`,
  });
  await expect(question).toContainText(
    `A taxa dessa entrega não vai para ${courier(1).name}. Para pagar algo, use “Ajustes”.`,
  );
  await question.getByRole("button", { name: "Remover" }).click();

  await expect(pendingCard(page, "8302")).toBeVisible();
  await expect(panel).not.toContainText("Editando rota");
  await expect(unitCard(card, "8302")).toHaveCount(0);
  await expect(unitCard(card, "8301")).toBeVisible();
  const route = await courier(1).routeWith(kept.id);
  expect([route.id, route.routeOrders.map((stop) => stop.order.id)]).toEqual([routeId, [kept.id]]);
  expect((await desk.order(removed.id)).status).toBe("PENDING");
});

test("“Desfazer rota” sends a waiting route's orders back to Pendentes", async ({ page }) => {
  const orders = [await receive("8401", "401"), await receive("8402", "402")];
  const routeId = await routeFor(orders, courier(2), false);
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));
  await expect(pendingCard(page, "8401")).toHaveCount(0);

  await chooseRouteMenuItem(
    page,
    page.getByRole("button", { name: `Menu da rota de ${courier(2).name}` }),
    "Desfazer rota",
  );
  const question = page.getByRole("alertdialog", { name: "Desfazer esta rota?" });
  await expect(question).toContainText("Os pedidos voltam para os Pendentes.");
  await question.getByRole("button", { name: "Desfazer rota" }).click();

  await expect(pendingCard(page, "8401")).toBeVisible();
  await expect(pendingCard(page, "8402")).toBeVisible();
  await expect(pendingPanel(page)).not.toContainText("Aguardando despacho");
  expect(await routeStatus(routeId)).toBe("CANCELLED");
});

test("“Concluir rota” ends a route whose last delivery the courier did not mark", async ({
  page,
}) => {
  const delivered = await receive("8501", "501");
  const unmarked = await receive("8502", "502");
  const routeId = await routeFor([delivered, unmarked], courier(2), true);
  await courier(2).markDelivered(delivered.id);
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));

  const card = routeCard(page, courier(2));
  await chooseRouteMenuItem(
    page,
    card.getByRole("button", { name: "Menu da rota" }),
    "Concluir rota",
  );
  const question = page.getByRole("alertdialog", {
    name: `Concluir a rota de ${courier(2).name}?`,
  });
  await expect(question).toContainText(
    "1 entrega ainda não foi marcada pelo motoboy e será registrada como entregue.",
  );
  await question.getByRole("button", { name: "Concluir rota" }).click();

  await expect(card).toHaveCount(0);
  await expect(finished(page)).toContainText("8502");
  expect(await routeStatus(routeId)).toBe("COMPLETED");
  expect((await desk.order(unmarked.id)).status).toBe("DELIVERED");
});

test("the console marks the route's last delivery in “Marcar como entregue”", async ({ page }) => {
  const byCourier = await receive("8601", "601");
  const byConsole = await receive("8602", "602");
  const routeId = await routeFor([byCourier, byConsole], courier(0), true);
  await courier(0).markDelivered(byCourier.id);
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));

  const card = routeCard(page, courier(0));
  await unitCard(card, "8602").getByRole("button", { name: "Mais opções do pedido" }).click();
  await page.getByRole("menuitem", { name: "Marcar como entregue" }).click();
  const dialog = dialogTitled(page, "Marcar o pedido #8602 como entregue?");
  await expect(dialog).toContainText(`Motoboy: ${courier(0).name}`);
  await expect(dialog).toContainText(
    "O motoboy normalmente marca a entrega pelo app. Sendo a última entrega, a rota será concluída.",
  );
  await dialog.getByRole("button", { name: "Marcar como entregue" }).click();

  await expect(dialog).toHaveCount(0);
  await expect(card).toHaveCount(0);
  await expect(finished(page)).toContainText("8602");
  expect((await desk.order(byConsole.id)).status).toBe("DELIVERED");
  expect(await routeStatus(routeId)).toBe("COMPLETED");
});
