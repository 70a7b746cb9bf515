import { expect, test } from "@playwright/test";
import { signInToConsole } from "../support/console-page";
import { Courier } from "../support/courier";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import {
  closedShift,
  dayAndTime,
  STORE_TIME_ZONE,
  type ClosedShift,
} from "../support/shift-closed";
import { reportCard, reportDialog } from "../support/shift-console";
import { SandboxIfood } from "../support/shift-marketplace";
import { StoreDesk } from "../support/store-api";

// The reports page: a shift closed today found in this month's list and its report opened, and
// today's iFood orders summed up by what became of them.

test.use({ timezoneId: STORE_TIME_ZONE });

const IFOOD_STORE = "Loja Centro";

// Motoboy 1: #9401 R$ 6,00 + #9402 R$ 8,00 (the fee bands) = R$ 14,00 in 2 deliveries,
// daily rate R$ 40,00, adjustment + R$ 5,00: 14,00 + 40,00 + 5,00 = R$ 59,00.
const SHIFT_TOTAL = "R$ 59,00";

interface HeldRecord {
  id: string;
  displayId: string | null;
}

let own: OwnConsole;
let desk: StoreDesk;
let courier: Courier;
let closed: ClosedShift;

// Today, for the store: two orders delivered and one cancelled in a shift now closed, and one
// that arrived after the close and was discarded without being dispatched.
test.beforeAll(async () => {
  own = await startOwnConsole(79);
  desk = await StoreDesk.signIn(own.apiUrl, own.account("OWNER"), own.sandboxToken);
  const ifood = await SandboxIfood.of(desk, own.apiUrl, own.sandboxToken);
  courier = await Courier.signIn(own.apiUrl, own.account("MOTOBOY", 0));
  const shiftId = await desk.openShift();
  await desk.call("POST", `/shift/${shiftId}/motoboy`, { motoboyId: courier.id, dailyRate: 40 });
  const address = { streetName: "Avenida Independência", ifoodStoreName: IFOOD_STORE };
  const delivered = [
    await ifood.place({ displayId: "9401", streetNumber: "401", point: "near", ...address }),
    await ifood.place({ displayId: "9402", streetNumber: "402", point: "middle", ...address }),
  ];
  await ifood.place({ displayId: "9403", streetNumber: "403", point: "near", ...address });
  await ifood.cancel("9403");
  const route = await desk.call<{ id: string }>("POST", "/route", {
    shiftId,
    orderIds: delivered,
    motoboyId: courier.id,
  });
  await courier.dispatch(route.id);
  for (const orderId of delivered) await courier.markDelivered(orderId);
  await desk.call("POST", `/shift/${shiftId}/motoboy/${courier.id}/adjustments`, {
    amount: 5,
    note: "gorjeta",
  });
  await desk.call("PATCH", `/shift/${shiftId}/close`);
  closed = await closedShift(desk, shiftId);

  await ifood.send({ displayId: "9404", streetNumber: "404", point: "near", ...address });
  const held = await desk.call<HeldRecord[]>("GET", "/order/held");
  const late = held.find((order) => order.displayId === "9404");
  if (!late) throw new Error("#9404 was not held");
  await desk.call("POST", `/order/held/${late.id}/discard`);
});

test.afterAll(async () => {
  await own?.stop();
});

function monthName(iso: string): string {
  return new Intl.DateTimeFormat("pt-BR", {
    month: "long",
    year: "numeric",
    timeZone: STORE_TIME_ZONE,
  }).format(new Date(iso));
}

test("the closed shift is found in its month and its report opens", async ({ page }) => {
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));
  await page.getByRole("button", { name: "Relatórios" }).click();
  await expect(page).toHaveURL(/\/relatorios$/);
  await expect(page.getByRole("heading", { name: "Relatórios" })).toBeVisible();
  await expect(page.getByRole("tab", { name: "Turnos fechados" })).toHaveAttribute(
    "aria-selected",
    "true",
  );

  const month = monthName(closed.closedAt);
  await expect(page.getByText(month, { exact: true })).toBeVisible();
  await expect(page.getByRole("button", { name: "Próximo mês" })).toBeDisabled();
  const row = page
    .getByRole("row")
    .filter({ hasText: dayAndTime(closed.openedAt) })
    .filter({ hasText: SHIFT_TOTAL });
  await expect(row.getByRole("cell")).toHaveText([
    dayAndTime(closed.openedAt),
    dayAndTime(closed.closedAt),
    "1",
    "2",
    SHIFT_TOTAL,
  ]);

  // The month before has none; coming back reads the list again.
  await page.getByRole("button", { name: "Mês anterior" }).click();
  await expect(page.getByText(month, { exact: true })).toHaveCount(0);
  await expect(page.getByText("Nenhum turno fechado neste mês.")).toBeVisible();
  await page.getByRole("button", { name: "Próximo mês" }).click();
  await expect(page.getByText(month, { exact: true })).toBeVisible();

  await row.click();
  const report = reportDialog(page);
  await expect(report).toContainText(
    `Aberto ${dayAndTime(closed.openedAt)} · fechado ${dayAndTime(closed.closedAt)}`,
  );
  const card = reportCard(report, courier.name);
  await expect(card).toContainText(SHIFT_TOTAL);
  await expect(card).toContainText("2 entregasR$ 14,00");
  await expect(card).toContainText("gorjeta+ R$ 5,00");
  await expect(report).toContainText(`Total do turno${SHIFT_TOTAL}`);
  await expect(report.getByRole("button", { name: "Gerar PDF de todos" })).toBeEnabled();
  await report.getByRole("button", { name: "Fechar", exact: true }).click();
  await expect(report).toHaveCount(0);
  await expect(row).toBeVisible();
});

test("today's iFood orders are summed up by what became of them", async ({ page }) => {
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));
  await page.goto(`${own.uiUrl}/relatorios`);
  await page.getByRole("tab", { name: "Recebidos do iFood" }).click();
  await expect(page.getByText("Hoje", { exact: true })).toBeVisible();

  // Four received: two delivered, one cancelled, one discarded after the close.
  const overview = page.getByRole("region", { name: "Resumo do dia" });
  await expect(overview).toContainText("4Recebidos");
  await expect(overview).toContainText("2Entregues");
  await expect(overview).toContainText("1Cancelados");
  await expect(overview).toContainText(
    "1 pedido recebido com o turno fechado não foi despachado: #9404.",
  );

  await page.getByRole("button", { name: "Ver detalhes" }).click();
  const outcomes = page.getByRole("list", { name: "Desfechos" });
  await expect(outcomes.getByRole("listitem").filter({ hasText: "Descartados" })).toHaveText(
    "1Descartados",
  );
  await expect(outcomes.getByRole("listitem").filter({ hasText: "Retirados" })).toHaveCount(0);
  const byStore = page.getByRole("table", { name: "Por loja no iFood" });
  await expect(
    byStore.getByRole("row").filter({ hasText: IFOOD_STORE }).getByRole("cell"),
  ).toHaveText([IFOOD_STORE, "4", "0", "0", "4"]);
  const orders = page.getByRole("table", { name: "Pedidos do dia" });
  const outcomeOf = (displayId: string) =>
    orders
      .getByRole("row")
      .filter({ hasText: `#${displayId}` })
      .getByRole("cell")
      .last();
  await expect(outcomeOf("9401")).toHaveText("Entregue");
  await expect(outcomeOf("9402")).toHaveText("Entregue");
  await expect(outcomeOf("9403")).toHaveText("Cancelado");
  await expect(outcomeOf("9404")).toHaveText("Descartado");
  await expect(page.getByText("4 pedidos na ordem de chegada ao sistema.")).toBeVisible();

  // The day before had none; the next day is today again.
  await page.getByRole("button", { name: "Dia anterior" }).click();
  await expect(page.getByText("Hoje", { exact: true })).toHaveCount(0);
  await expect(page.getByText("Nenhum pedido do iFood neste dia.")).toBeVisible();
  await expect(overview).toHaveCount(0);
  await expect(page.getByRole("button", { name: "Próximo dia" })).toBeEnabled();
  await page.getByRole("button", { name: "Próximo dia" }).click();
  await expect(page.getByText("Hoje", { exact: true })).toBeVisible();
  await expect(overview).toContainText("4Recebidos");
  await expect(page.getByRole("button", { name: "Próximo dia" })).toBeDisabled();
});
