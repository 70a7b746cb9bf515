import { expect, test, type Locator, type Page } from "@playwright/test";
import { buildRoute, pendingCard, signInToConsole } from "../support/console-page";
import { Courier } from "../support/courier";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import {
  closedShift,
  fullDateTime,
  localDay,
  STORE_TIME_ZONE,
  type ClosedShift,
} from "../support/shift-closed";
import {
  addAdjustment,
  closeShiftButton,
  feeCard,
  openAdjustments,
  openReconciliation,
  openSchedule,
  openShiftInConsole,
  reconciliationSection,
  reportCard,
  reportDialog,
  scheduleCourier,
  scheduleToggle,
  typeMoney,
} from "../support/shift-console";
import { SandboxIfood, type EveningOrder } from "../support/shift-marketplace";
import { printReport, sheetLines } from "../support/shift-report-pdf";
import { StoreDesk } from "../support/store-api";

// One whole evening of a store, from opening the shift to the printed report: two couriers
// scheduled with their daily rates, iFood orders routed and taken out, a failed delivery, a
// cancellation on the street, adjustments, the Conferência, the close sequence, and the report
// on screen and on paper. The couriers' phones are played through the courier API. What each
// courier is owed is worked out by hand below from the evening's figures, never read back.

test.use({ timezoneId: STORE_TIME_ZONE });

const STORE = "Zumbra Demo Taubaté";
const FIRST = "Motoboy 1";
const SECOND = "Motoboy 2";

// Fees come from the demo store's bands by distance: up to 3 km R$ 6,00, up to 5 km R$ 8,00,
// up to 8 km R$ 12,00. Orders without a delivery point have no fee until the store informs one.
const ORDERS = {
  cashWithChange: {
    displayId: "9101",
    streetName: "Rua Visconde do Rio Branco",
    streetNumber: "101",
    point: "near",
    paymentMethod: "CASH",
    amountToCollect: 42,
    changeFor: 50,
  },
  pix: {
    displayId: "9102",
    streetName: "Rua Visconde do Rio Branco",
    streetNumber: "230",
    point: "near",
    paymentMethod: "PIX",
    amountToCollect: 30,
  },
  failsFirst: {
    displayId: "9103",
    streetName: "Avenida Tiradentes",
    streetNumber: "1500",
    point: "far",
    paymentMethod: "CREDIT",
    amountToCollect: 35,
  },
  feeInformed: {
    displayId: "9104",
    streetName: "Rua Jacques Felix",
    streetNumber: "44",
    paymentMethod: "CASH",
    amountToCollect: 25,
  },
  card: {
    displayId: "9105",
    streetName: "Avenida Nove de Julho",
    streetNumber: "800",
    point: "middle",
    paymentMethod: "CREDIT",
    amountToCollect: 55,
  },
  cancelledOut: {
    displayId: "9106",
    streetName: "Rua Duque de Caxias",
    streetNumber: "12",
    point: "near",
    paymentMethod: "CASH",
    amountToCollect: 20,
  },
  feeWaived: {
    displayId: "9107",
    streetName: "Rua Jacques Felix",
    streetNumber: "90",
    paymentMethod: "PIX",
    amountToCollect: 18,
  },
} satisfies Record<string, EveningOrder>;

// Motoboy 1: #9101 R$ 6,00 + #9102 R$ 6,00 + #9104 R$ 7,00 (informed in the Conferência)
// = R$ 19,00 in 3 deliveries; #9103's failed trip is not paid (R$ 0,00, no delivery counted).
// Daily rate R$ 60,00; adjustments + R$ 10,00 (gorjeta) − R$ 5,00 (vale) = + R$ 5,00.
// Total 19,00 + 60,00 + 5,00 = R$ 84,00.
// Motoboy 2: #9105 R$ 8,00 + #9106 R$ 6,00 (cancelled on the street, fee paid) + #9107 waived
// + #9103 at its second try R$ 12,00 = R$ 26,00 in 3 deliveries (the waived one counts none).
// Daily rate R$ 45,00, no adjustment. Total 26,00 + 45,00 = R$ 71,00.
// Shift: 84,00 + 71,00 = R$ 155,00.
const OWED = {
  first: {
    fees: "R$ 19,00",
    deliveries: "3 entregas",
    dailyRate: "R$ 60,00",
    adjustments: "+ R$ 5,00",
    total: "R$ 84,00",
    feeRows: ["2 × R$ 6,00 = R$ 12,00", "1 × R$ 7,00 = R$ 7,00"],
    lines: ["#9101 R$ 6,00", "#9102 R$ 6,00", "#9104 Informada pela loja R$ 7,00", "#9103 R$ 0,00"],
  },
  second: {
    fees: "R$ 26,00",
    deliveries: "3 entregas",
    dailyRate: "R$ 45,00",
    total: "R$ 71,00",
    feeRows: ["1 × R$ 6,00 = R$ 6,00", "1 × R$ 8,00 = R$ 8,00", "1 × R$ 12,00 = R$ 12,00"],
    lines: ["#9105 R$ 8,00", "#9106 Cancelado R$ 6,00", "#9107 Isenta", "#9103 R$ 12,00"],
  },
  shift: "R$ 155,00",
};

let own: OwnConsole;
let desk: StoreDesk;
let ifood: SandboxIfood;
let first: Courier;
let second: Courier;

test.beforeAll(async () => {
  own = await startOwnConsole(76);
  desk = await StoreDesk.signIn(own.apiUrl, own.account("OWNER"), own.sandboxToken);
  ifood = await SandboxIfood.of(desk, own.apiUrl, own.sandboxToken);
  first = await Courier.signIn(own.apiUrl, own.account("MOTOBOY", 0));
  second = await Courier.signIn(own.apiUrl, own.account("MOTOBOY", 1));
});

test.afterAll(async () => {
  await own?.stop();
});

/** The orders' ids in the service, by display number, once they arrived. */
const orderIds = new Map<string, string>();
const orderId = (displayId: string): string => {
  const id = orderIds.get(displayId);
  if (id === undefined) throw new Error(`#${displayId} has not arrived`);
  return id;
};

/** The lines of a printed sheet after the line `after`, up to (not with) one starting `upTo`. */
function linesBetween(lines: string[], after: string, upTo?: string): string[] {
  const from = lines.indexOf(after) + 1;
  const to =
    upTo === undefined ? -1 : lines.findIndex((line, at) => at >= from && line.startsWith(upTo));
  return lines.slice(from, to === -1 ? undefined : to);
}

function expectPrintedCourier(sheet: string, name: string, owed: typeof OWED.second) {
  // pdftotext sets the multiplication sign of a fee row against its count ("2×").
  const lines = sheetLines(sheet).map((line) => line.replace(/^(\d+)\s*×/, "$1 ×"));
  expect(lines).toContain(`Motoboy ${name}`);
  expect(lines).toContain(`Diária ${owed.dailyRate}`);
  expect(linesBetween(lines, "Quantidade Valor Subtotal", "Taxas · ")).toEqual(owed.feeRows);
  expect(lines).toContain(`Taxas · ${owed.deliveries} ${owed.fees}`);
  expect(lines).toContain(`Total ${owed.total}`);
  expect(linesBetween(lines, "Pedido Taxa")).toEqual(owed.lines);
}

async function expectCardFigures(card: Locator, owed: typeof OWED.second) {
  await expect(card).toContainText(owed.total);
  await expect(card).toContainText(`${owed.deliveries}${owed.fees}`);
  await expect(card).toContainText(`Diária${owed.dailyRate}`);
}

/** Both couriers join with a rate other than the store's default the dialog suggests. */
async function scheduleTheCouriers(page: Page, shiftId: string) {
  const suggestion = { hint: "Padrão da loja: R$ 50,00", suggested: "50,00" };
  await scheduleCourier(page, FIRST, { ...suggestion, typed: "6000" });
  await scheduleCourier(page, SECOND, { ...suggestion, typed: "4500" });
  await expect(scheduleToggle(page)).toHaveText("2 livres de 2");
  const roster = await openSchedule(page);
  await expect(roster.getByRole("listitem", { name: FIRST })).toContainText("Diária R$ 60,00");
  await expect(roster.getByRole("listitem", { name: SECOND })).toContainText("Diária R$ 45,00");
  await scheduleToggle(page).click();
  const rates = await desk.call<{ name: string; dailyRate: number | null }[]>(
    "GET",
    `/shift/${shiftId}/daily-rates`,
  );
  expect(rates.map((row) => [row.name, row.dailyRate])).toEqual([
    [FIRST, 60],
    [SECOND, 45],
  ]);
}

/** The orders arrive, leave in routes built in the console, and the couriers' phones play. */
async function runTheStreet(page: Page) {
  for (const order of Object.values(ORDERS)) {
    orderIds.set(order.displayId, await ifood.place(order));
  }
  for (const order of Object.values(ORDERS)) {
    await expect(pendingCard(page, order.displayId)).toBeVisible();
  }
  await buildRoute(page, ["9101", "9102", "9103", "9104"], FIRST);
  await buildRoute(page, ["9105", "9106", "9107"], SECOND);
  await first.dispatch((await first.routeWith(orderId("9101"))).id);
  await second.dispatch((await second.routeWith(orderId("9105"))).id);
  await expect(scheduleToggle(page)).toHaveText("0 livres de 2");

  // Motoboy 1 delivers three; nobody answers at #9103 and he brings it back.
  await first.markDelivered(orderId("9101"));
  await first.markDelivered(orderId("9102"));
  const problem = await first.reportProblem(orderId("9103"), "CUSTOMER_NOT_FOUND");
  await desk.call("POST", `/order/delivery-problem/${problem.id}/allow-return`);
  await first.returnToStore(problem.id);
  await first.markDelivered(orderId("9104"));

  // Motoboy 2 delivers two; the customer of #9106 cancels on iFood while it is on the street.
  await second.markDelivered(orderId("9105"));
  await ifood.cancel("9106");
  await second.markDelivered(orderId("9107"));

  // #9103 leaves again with Motoboy 2 and arrives.
  await expect(pendingCard(page, "9103")).toBeVisible();
  await buildRoute(page, ["9103"], SECOND);
  await second.dispatch((await second.routeWith(orderId("9103"))).id);
  await second.markDelivered(orderId("9103"));
  await expect(scheduleToggle(page)).toHaveText("2 livres de 2");
}

/** A tip and an advance for Motoboy 1, entered by the owner. */
async function adjustTheFirstCourier(page: Page) {
  const adjustments = await openAdjustments(page, FIRST);
  await expect(adjustments).toContainText("R$ 60,00");
  await addAdjustment(adjustments, { sign: "+", digits: "1000", note: "gorjeta" });
  await addAdjustment(adjustments, { sign: "−", digits: "500", note: "vale" });
  const row = (note: string) => adjustments.getByRole("listitem").filter({ hasText: note });
  await expect(row("gorjeta")).toContainText("+ R$ 10,00");
  await expect(row("vale")).toContainText("− R$ 5,00");
  await expect(row("vale")).toContainText("lançado por Dono Demo");
  await expect(adjustments).toContainText("Total dos ajustes + R$ 5,00");
  await adjustments.getByRole("button", { name: "Fechar" }).click();
  await expect(adjustments).toHaveCount(0);
  const roster = await openSchedule(page);
  await expect(roster.getByRole("listitem", { name: FIRST })).toContainText("Ajustes (2)");
  await scheduleToggle(page).click();
}

/** The Conferência: two fees nobody knew, the cancelled trip, the failed one, the money. */
async function reconcile(page: Page, shiftId: string) {
  const reconciliation = await openReconciliation(page);
  const missing = reconciliationSection(reconciliation, "Entregas com taxa não informada");
  await expect(feeCard(missing, "9104")).toContainText(FIRST);
  await expect(feeCard(missing, "9107")).toContainText(SECOND);
  const informed = feeCard(missing, "9104");
  await typeMoney(informed.getByRole("textbox", { name: "Taxa de entrega" }), "700");
  await informed.getByRole("button", { name: "Informar" }).click();
  await expect(informed).toHaveCount(0);
  await feeCard(missing, "9107").getByRole("button", { name: "Isenta" }).click();
  await expect(missing).toHaveCount(0);

  const cancelled = reconciliationSection(reconciliation, "Entregas canceladas em rota");
  const cancelledCard = cancelled.getByRole("article").filter({ hasText: "#9106" });
  await expect(cancelledCard).toContainText(SECOND);
  await expect(cancelledCard).toContainText("R$ 6,00");
  const pay = cancelledCard.getByRole("button", { name: "Pagar a taxa" });
  await pay.click();
  await expect(pay).toHaveAttribute("aria-pressed", "true");

  const problems = reconciliationSection(reconciliation, "Entregas com ocorrência");
  await expect(problems).toContainText(`${FIRST} · #9103 · Cliente não encontrado · taxa R$ 12,00`);
  const skip = problems
    .getByRole("group", { name: `Taxa de ${FIRST}` })
    .getByRole("button", { name: "Não pagar" });
  await skip.click();
  await expect(skip).toHaveAttribute("aria-pressed", "true");

  // Motoboy 1 holds R$ 50,00 (the note of #9101) + R$ 25,00 in cash and one Pix receipt;
  // Motoboy 2 only card and Pix receipts (#9106 was cancelled, nothing to collect).
  const firstMoney = reconciliation.getByRole("article", { name: FIRST, exact: true });
  const secondMoney = reconciliation.getByRole("article", { name: SECOND, exact: true });
  await expect(firstMoney).toContainText("Deve R$ 75,00");
  await expect(firstMoney).toContainText("1 comprovante");
  await expect(secondMoney).toContainText("3 comprovantes");
  await expect(secondMoney).not.toContainText("Deve");
  // Each tick is shown once the service has recorded it.
  for (const box of await firstMoney.getByRole("checkbox").all()) {
    await box.click();
    await expect(box).toBeChecked();
  }
  await expect(firstMoney).toContainText("Conferido");
  await expect(firstMoney).not.toContainText("Deve");
  await reconciliation.getByRole("button", { name: "Fechar" }).click();
  await expect(reconciliation).toHaveCount(0);

  const stored = await desk.call<{ displayId: string; deliveryFee: number | null }[]>(
    "GET",
    `/order/shift/${shiftId}`,
  );
  const feeOf = (displayId: string) => stored.find((o) => o.displayId === displayId)?.deliveryFee;
  expect([feeOf("9104"), feeOf("9107")]).toEqual([7, 0]);
}

/** "Fechar turno" asks once, then shows the final report, checked against the hand figures. */
async function closeToTheReport(page: Page): Promise<Locator> {
  await closeShiftButton(page).click();
  const question = page.getByRole("alertdialog", { name: "Fechar turno?" });
  await expect(question).toContainText("1 taxa de entrega com ocorrência não será paga.");
  await expect(question).toContainText("O turno será fechado e o relatório final, gerado.");
  await question.getByRole("button", { name: "Fechar turno" }).click();

  const report = reportDialog(page);
  await expect(report).toContainText("Turno fechado");
  const firstCard = reportCard(report, FIRST);
  const secondCard = reportCard(report, SECOND);
  await expectCardFigures(firstCard, OWED.first);
  await expect(firstCard).toContainText(`Ajustes${OWED.first.adjustments}`);
  await expect(firstCard).toContainText("gorjeta+ R$ 10,00");
  await expect(firstCard).toContainText("vale− R$ 5,00");
  await expectCardFigures(secondCard, OWED.second);
  await expect(report).toContainText(`Total do turno${OWED.shift}`);
  await secondCard.getByRole("button", { name: "▼ Ver entregas" }).click();
  const secondLines = report.getByRole("list", { name: `Entregas de ${SECOND}` });
  await expect(secondLines.getByRole("listitem")).toHaveText([
    /#9105.*R\$\s8,00$/,
    /#9106.*Cancelado.*R\$\s6,00$/,
    /#9107.*Isenta$/,
    /#9103.*R\$\s12,00$/,
  ]);
  return report;
}

/** Every courier on paper (the summary sheet, then a sheet each), then Motoboy 2 alone. */
async function printTheReport(page: Page, report: Locator, closed: ClosedShift) {
  const everyone = report.getByRole("button", { name: "Gerar PDF de todos" });
  await expect(everyone).toBeEnabled();
  const all = await printReport(page, everyone);
  expect(all.fileName).toBe(`Relatorio ${STORE} ${localDay(closed.closedAt)} Todos`);
  expect(all.pageSize).toMatch(/\(A4\)$/);
  expect(all.sheets).toHaveLength(3);
  const [summary = "", firstSheet = "", secondSheet = ""] = all.sheets;
  expect(sheetLines(summary)).toEqual([
    "Relatório do turno",
    `Loja ${STORE}`,
    `Abertura ${fullDateTime(closed.openedAt)}`,
    `Fechamento ${fullDateTime(closed.closedAt)}`,
    "Resumo da loja",
    "Motoboy Entregas Diária Ajustes Taxas Total",
    `${FIRST} ${OWED.first.deliveries} ${OWED.first.dailyRate} ${OWED.first.adjustments} ${OWED.first.fees} ${OWED.first.total}`,
    `${SECOND} ${OWED.second.deliveries} ${OWED.second.dailyRate} — ${OWED.second.fees} ${OWED.second.total}`,
    `Total do turno ${OWED.shift}`,
  ]);
  expectPrintedCourier(firstSheet, FIRST, OWED.first);
  expect(linesBetween(sheetLines(firstSheet), `Diária ${OWED.first.dailyRate}`, "Taxas")).toEqual([
    `Ajustes ${OWED.first.adjustments}`,
    "gorjeta + R$ 10,00",
    "vale − R$ 5,00",
  ]);
  expectPrintedCourier(secondSheet, SECOND, OWED.second);

  const second = reportCard(report, SECOND).getByRole("button", { name: "Gerar PDF" });
  const one = await printReport(page, second);
  expect(one.fileName).toBe(`Relatorio ${STORE} ${localDay(closed.closedAt)} ${SECOND}`);
  expect(one.sheets).toHaveLength(1);
  expect(one.sheets[0]).not.toContain("Resumo da loja");
  expectPrintedCourier(one.sheets[0] ?? "", SECOND, OWED.second);
}

test("an evening from scheduling to the printed report, with totals worked out by hand", async ({
  page,
}) => {
  // The longest test of the console: a whole shift, three phones' worth of steps, two prints.
  test.setTimeout(240_000);
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));
  await openShiftInConsole(page);
  const shiftId = await desk.openShift();

  await scheduleTheCouriers(page, shiftId);
  await runTheStreet(page);
  await adjustTheFirstCourier(page);
  await reconcile(page, shiftId);
  const report = await closeToTheReport(page);
  await expect(desk.call("GET", "/shift/current")).rejects.toMatchObject({ status: 404 });

  await printTheReport(page, report, await closedShift(desk, shiftId));
  await report.getByRole("button", { name: "Fechar", exact: true }).click();
  await expect(page.getByRole("heading", { name: "Nenhum turno aberto" })).toBeVisible();
});
