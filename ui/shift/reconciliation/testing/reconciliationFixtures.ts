import {
  emptyDashboardData,
  fetchDashboardData,
  type DashboardData,
} from "../../../dispatch/data/dashboardData";
import during from "./during.json";
import type { ShiftAnswers, ShiftReadName } from "./playReconciliationEvening";
import settled from "./settled.json";

// The shift's reads recorded from a real service (see playReconciliationEvening.ts for the
// evening they tell), turned into the dashboard's data by the dashboard's own loader.

export const duringAnswers: ShiftAnswers = during;
export const settledAnswers: ShiftAnswers = settled;

function answerFor(answers: ShiftAnswers, path: string): unknown {
  const read: [string, ShiftReadName][] = [
    ["/order/shift/", "orders"],
    ["/route/shift/", "routes"],
    ["/order/delivery-problems", "openProblems"],
  ];
  const suffix: [string, ShiftReadName][] = [
    ["/motoboys", "roster"],
    ["/delivery-problems", "shiftProblems"],
    ["/pending-cancellations", "pendingCancellations"],
    ["/missing-fees", "missingFees"],
  ];
  if (path.startsWith("/route/shift/") && path.endsWith("/motoboys")) return answers.freeCouriers;
  for (const [start, name] of read) if (path.startsWith(start)) return answers[name];
  for (const [end, name] of suffix) if (path.endsWith(end)) return answers[name];
  throw new Error(`no recorded answer for ${path}`);
}

/** The dashboard's data after one load that got these answers. */
export async function dashboardDataOf(answers: ShiftAnswers): Promise<DashboardData> {
  const loaded = await fetchDashboardData(
    (path) => Promise.resolve(structuredClone(answerFor(answers, path))),
    answers.shiftId,
  );
  return {
    ...emptyDashboardData(),
    ...loaded,
    openProblems: loaded.openProblems ?? [],
    returnedProblems: loaded.returnedProblems ?? [],
    status: "ready",
  };
}

/** The same answers with one read changed, for a case the evening did not play. */
export function withAnswer(
  answers: ShiftAnswers,
  name: ShiftReadName,
  change: (value: unknown) => unknown,
): ShiftAnswers {
  return { ...answers, [name]: change(structuredClone(answers[name])) };
}

type RawOrder = Record<string, unknown>;

/** The same answers with the order numbered `displayId` changed alike in the order list and its route. */
export function withOrderChanged(
  answers: ShiftAnswers,
  displayId: string,
  patch: RawOrder,
): ShiftAnswers {
  const change = (order: RawOrder) =>
    order.displayId === displayId ? { ...order, ...patch } : order;
  const orders = (answers.orders as RawOrder[]).map(change);
  const routes = (answers.routes as { routeOrders: { order: RawOrder }[] }[]).map((route) => ({
    ...route,
    routeOrders: route.routeOrders.map((entry) => ({ ...entry, order: change(entry.order) })),
  }));
  return { ...answers, orders, routes };
}

/** "R$ 7,50" as the money texts write it, with the no-break space. */
export function money(text: string): string {
  return text.replace(/R\$ /g, "R$\u00a0");
}

/** The id the service gave the order numbered `displayId`. */
export function orderIdOf(answers: ShiftAnswers, displayId: string): string {
  const order = (answers.orders as { id: string; displayId: string | null }[]).find(
    (candidate) => candidate.displayId === displayId,
  );
  if (order === undefined) throw new Error(`no order #${displayId} in the fixture`);
  return order.id;
}

/** The id of the shift problem about the order numbered `displayId`. */
export function problemIdOf(answers: ShiftAnswers, displayId: string): string {
  const { problems } = answers.shiftProblems as {
    problems: { id: string; orders: { displayId: string | null }[] }[];
  };
  const problem = problems.find((candidate) =>
    candidate.orders.some((order) => order.displayId === displayId),
  );
  if (problem === undefined) throw new Error(`no problem about #${displayId} in the fixture`);
  return problem.id;
}
