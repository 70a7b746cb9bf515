import { expect, test, type Page } from "@playwright/test";
import { pendingCard, pendingPanel, signInToConsole } from "../support/console-page";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import { StoreDesk } from "../support/store-api";

// Orders bound for one place become one delivery: grouping from a card's hint, the footer of
// grouping mode, the same-address question, and undoing a group from its card.

const PLACE = { latitude: -23.0265, longitude: -45.5551 };
// Far from PLACE, so the second test's orders are no hint of the first's.
const OTHER_PLACE = { latitude: -23.0365, longitude: -45.5451 };
// About 60 m north of OTHER_PLACE: beyond the near radius, within the same-address one.
const SIXTY_METRES_NORTH = {
  latitude: OTHER_PLACE.latitude + 0.00054,
  longitude: OTHER_PLACE.longitude,
};

let own: OwnConsole;
let desk: StoreDesk;

test.beforeAll(async () => {
  own = await startOwnConsole(63);
  desk = await StoreDesk.signIn(own.apiUrl, own.account("OWNER"), own.sandboxToken);
  await desk.openShift();
});

test.afterAll(async () => {
  await own?.stop();
});

const footer = (page: Page) => pendingPanel(page).locator("footer");

async function groupIdsOf(...orderIds: string[]): Promise<(string | null)[]> {
  return Promise.all(orderIds.map(async (id) => (await desk.order(id)).groupId));
}

test("two orders at the same point are grouped at once and ungrouped from the group's header", async ({
  page,
}) => {
  const first = await desk.receiveIfoodOrder({
    displayId: "6101",
    streetName: "Rua Quatro de Março",
    streetNumber: "120",
    customerName: "Paula Reis",
    ...PLACE,
  });
  const second = await desk.receiveIfoodOrder({
    displayId: "6102",
    streetName: "Rua Quatro de Março",
    streetNumber: "120",
    customerName: "Paula Reis",
    ...PLACE,
  });
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));

  const anchor = pendingCard(page, "6101");
  await expect(anchor).toContainText("+1 pedido neste endereço");
  await anchor.getByRole("button", { name: "Agrupar", exact: true }).click();

  await expect(anchor).toContainText("Agrupando a partir deste");
  await expect(footer(page)).toContainText("Marque os pedidos do mesmo cliente.");
  await expect(footer(page)).toContainText("1 selecionado");
  const confirm = footer(page).getByRole("button", { name: /^Agrupar \(\d+\)$/ });
  await expect(confirm).toHaveText("Agrupar (1)");
  await expect(confirm).toBeDisabled();

  await pendingCard(page, "6102").click();
  await expect(footer(page)).toContainText("2 selecionados");
  await expect(confirm).toHaveText("Agrupar (2)");
  await confirm.click();

  // Within the near radius there is no question: the group is made and the mode ends.
  await expect(page.getByRole("alertdialog")).toHaveCount(0);
  await expect(anchor).toContainText("2 pedidos · mesmo endereço");
  await expect(pendingCard(page, "6102")).toHaveCount(0);
  await expect(footer(page)).not.toContainText("Marque os pedidos do mesmo cliente.");
  const [groupOfFirst, groupOfSecond] = await groupIdsOf(first.id, second.id);
  expect(groupOfFirst).not.toBeNull();
  expect(groupOfSecond).toBe(groupOfFirst);

  // The group's header carries the way back, without a question.
  await anchor.getByRole("button", { name: "Desagrupar" }).click();
  await expect(page.getByRole("alertdialog")).toHaveCount(0);
  await expect(pendingCard(page, "6102")).toBeVisible();
  await expect(anchor).not.toContainText("mesmo endereço");
  await expect.poll(() => groupIdsOf(first.id, second.id)).toEqual([null, null]);
});

test("orders 60 m apart with the same street and number are grouped after the question", async ({
  page,
}) => {
  const first = await desk.receiveIfoodOrder({
    displayId: "6201",
    streetName: "R. Augusta",
    streetNumber: "0120",
    ...OTHER_PLACE,
  });
  const second = await desk.receiveIfoodOrder({
    displayId: "6202",
    streetName: "Rua Augusta",
    streetNumber: "120 - casa 2",
    ...SIXTY_METRES_NORTH,
  });
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));

  const anchor = pendingCard(page, "6201");
  await expect(anchor).toContainText("Pode ser o mesmo endereço");
  await expect(anchor).toContainText("#6202 · a 60 m");
  await anchor.getByRole("button", { name: "Agrupar", exact: true }).click();
  await pendingCard(page, "6202").click();
  await footer(page).getByRole("button", { name: "Agrupar (2)" }).click();

  const question = page.getByRole("alertdialog", { name: "Agrupar pedidos do mesmo endereço?" });
  await expect(question).toContainText(
    "Verifique rua, número e complemento. O grupo vira uma entrega só.",
  );
  await question.getByRole("button", { name: "Voltar" }).click();
  // Declining keeps the operator's choice on screen.
  await expect(footer(page)).toContainText("2 selecionados");
  expect(await groupIdsOf(first.id, second.id)).toEqual([null, null]);

  await footer(page).getByRole("button", { name: "Agrupar (2)" }).click();
  await question.getByRole("button", { name: "Agrupar", exact: true }).click();
  await expect(anchor).toContainText("2 pedidos · mesmo endereço");
  const [groupOfFirst, groupOfSecond] = await groupIdsOf(first.id, second.id);
  expect(groupOfFirst).not.toBeNull();
  expect(groupOfSecond).toBe(groupOfFirst);
});
