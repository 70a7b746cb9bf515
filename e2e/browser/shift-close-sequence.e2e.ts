import { expect, test } from "@playwright/test";
import { pendingCard, signInToConsole } from "../support/console-page";
import { Courier } from "../support/courier";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import {
  closeShiftButton,
  dialogTitled,
  reportCard,
  reportDialog,
  typeMoney,
} from "../support/shift-console";
import { SandboxIfood } from "../support/shift-marketplace";
import { StoreDesk } from "../support/store-api";

// The close sequence through each of its questions: an order left without a route (a card
// cancelled by iFood before leaving is no delivery left behind), a courier scheduled without a
// daily rate, another with a rate of zero, and a trip cancelled on the street whose fee nobody
// decided. "Voltar" at the rates leaves the shift open; the second attempt closes it.

const FIRST = "Motoboy 1";
const SECOND = "Motoboy 2";

// Motoboy 1: #9501 R$ 6,00 + the daily rate typed at closing R$ 55,00 = R$ 61,00.
// Motoboy 2: #9502 cancelled on the street, fee paid at closing R$ 6,00 + daily rate R$ 0,00
// = R$ 6,00. Shift: 61,00 + 6,00 = R$ 67,00.
const OWED = { first: "R$ 61,00", second: "R$ 6,00", shift: "R$ 67,00" };

let own: OwnConsole;
let desk: StoreDesk;
let ifood: SandboxIfood;
let first: Courier;
let second: Courier;
let shiftId = "";

test.beforeAll(async () => {
  own = await startOwnConsole(80);
  desk = await StoreDesk.signIn(own.apiUrl, own.account("OWNER"), own.sandboxToken);
  ifood = await SandboxIfood.of(desk, own.apiUrl, own.sandboxToken);
  first = await Courier.signIn(own.apiUrl, own.account("MOTOBOY", 0));
  second = await Courier.signIn(own.apiUrl, own.account("MOTOBOY", 1));
  shiftId = await desk.openShift();
  await desk.call("POST", `/shift/${shiftId}/motoboy`, { motoboyId: first.id });
  await desk.call("POST", `/shift/${shiftId}/motoboy`, { motoboyId: second.id, dailyRate: 0 });

  const street = { streetName: "Rua Visconde do Rio Branco", point: "near" } as const;
  const delivered = await ifood.place({ displayId: "9501", streetNumber: "501", ...street });
  const cancelledOut = await ifood.place({ displayId: "9502", streetNumber: "502", ...street });
  await ifood.place({ displayId: "9503", streetNumber: "503", ...street });
  await ifood.place({ displayId: "9504", streetNumber: "504", ...street });
  await ifood.cancel("9504");
  for (const [courier, orderId] of [
    [first, delivered],
    [second, cancelledOut],
  ] as const) {
    const route = await desk.call<{ id: string }>("POST", "/route", {
      shiftId,
      orderIds: [orderId],
      motoboyId: courier.id,
    });
    await courier.dispatch(route.id);
  }
  await first.markDelivered(delivered);
  await ifood.cancel("9502");
});

test.afterAll(async () => {
  await own?.stop();
});

test("closing asks about the order left behind, the rates, the zero rate and the cancelled trip", async ({
  page,
}) => {
  test.setTimeout(120_000);
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));
  await expect(pendingCard(page, "9503")).toBeVisible();
  await expect(pendingCard(page, "9504")).toContainText("Pedido cancelado");

  const question = page.getByRole("alertdialog", { name: "Fechar turno?" });
  const rates = dialogTitled(page, "Diária dos motoboys");

  // First attempt: back out at the rates; nothing is saved.
  await closeShiftButton(page).click();
  await expect(question).toContainText("1 entrega pendente sem rota");
  await expect(question).not.toContainText("2 entregas pendentes");
  await expect(question).toContainText("As entregas sem rota não entram no relatório.");
  await question.getByRole("button", { name: "Fechar mesmo assim" }).click();
  await expect(rates.getByText(FIRST, { exact: true })).toBeVisible();
  await expect(rates).toContainText("Sem diária · Padrão da loja: R$ 50,00");
  await expect(rates.getByRole("textbox", { name: `Diária de ${FIRST}` })).toHaveValue("50,00");
  await expect(rates.getByRole("textbox", { name: `Diária de ${SECOND}` })).toHaveValue("0,00");
  await rates.getByRole("button", { name: "Voltar" }).click();
  await expect(rates).toHaveCount(0);
  const stored = await desk.call<{ name: string; dailyRate: number | null }[]>(
    "GET",
    `/shift/${shiftId}/daily-rates`,
  );
  expect(stored.map((row) => [row.name, row.dailyRate])).toEqual([
    [FIRST, null],
    [SECOND, 0],
  ]);
  expect((await desk.call<{ status: string }>("GET", "/shift/current")).status).toBe("OPEN");

  // Second attempt, to the end.
  await closeShiftButton(page).click();
  await question.getByRole("button", { name: "Fechar mesmo assim" }).click();
  await typeMoney(rates.getByRole("textbox", { name: `Diária de ${FIRST}` }), "5500");
  await rates.getByRole("button", { name: "Confirmar diárias" }).click();

  const zero = page.getByRole("alertdialog", { name: "Fechar com diária zero?" });
  await expect(zero).toContainText(`${SECOND} está com diária R$ 0,00`);
  await zero.getByRole("button", { name: "Fechar mesmo assim" }).click();

  const decisions = dialogTitled(page, "Entregas canceladas em rota");
  await expect(decisions).toContainText("#9502");
  const closeButton = decisions.getByRole("button", { name: "Fechar turno" });
  await expect(closeButton).toBeDisabled();
  await decisions.getByRole("button", { name: "Pagar todas" }).click();
  await expect(closeButton).toBeEnabled();
  await closeButton.click();

  const report = reportDialog(page);
  await expect(reportCard(report, FIRST)).toContainText(OWED.first);
  await expect(reportCard(report, FIRST)).toContainText("DiáriaR$ 55,00");
  await expect(reportCard(report, SECOND)).toContainText(OWED.second);
  await expect(reportCard(report, SECOND)).toContainText("DiáriaR$ 0,00");
  await expect(report).toContainText(`Total do turno${OWED.shift}`);
  await expect(report).not.toContainText("Total parcial");
  await expect(desk.call("GET", "/shift/current")).rejects.toMatchObject({ status: 404 });
});
