import { problemReasonLabel } from "../records/labels";
import { displayReference } from "../records/orderText";
import type { DeliveryProblem } from "../records/types";

type ProblemOrders = Pick<DeliveryProblem, "orders">;

/** "#101, #102"; an order without number reads "sem número", and so does a problem without orders. */
export function problemReferences(problem: ProblemOrders): string {
  if (problem.orders.length === 0) return "sem número";
  return problem.orders.map((order) => displayReference(order, "compact")).join(", ");
}

/** "Carlos · problema nas entregas #101, #102: Cliente não encontrado". */
export function problemText(
  problem: ProblemOrders & Pick<DeliveryProblem, "motoboy" | "reason">,
): string {
  const deliveries = problem.orders.length > 1 ? "nas entregas" : "na entrega";
  return `${problem.motoboy.name} · problema ${deliveries} ${problemReferences(problem)}: ${problemReasonLabel(problem.reason)}`;
}

/** What a screen reader hears when the banner appears or changes: every problem, in order. */
export function problemsAlertText(problems: readonly Parameters<typeof problemText>[0][]): string {
  return problems.map(problemText).join(" ");
}

/** The accessible name of a banner row. */
export function problemRowName(problem: ProblemOrders): string {
  return `Problema com a entrega ${problemReferences(problem)}`;
}

/** The courier's note, trimmed; null when there is nothing to show. */
export function problemNote(problem: Pick<DeliveryProblem, "note">): string | null {
  const note = problem.note?.trim() ?? "";
  return note === "" ? null : note;
}
