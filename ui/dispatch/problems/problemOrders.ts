import type { DeliveryProblem } from "../records/types";

/** Ids of every order named by an open problem: those orders "have an open problem". */
export function problemOrderIds(openProblems: readonly DeliveryProblem[]): ReadonlySet<string> {
  return new Set(openProblems.flatMap((problem) => problem.orders.map((order) => order.id)));
}
