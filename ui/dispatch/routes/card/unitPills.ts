// The pills of a route card's unit, after its stop badge, in the order the card shows them.
import type { CardPill } from "../../pending/card/cardPills";
import { showsCancellationRequest } from "../../records/predicates";
import type { Order } from "../../records/types";

export interface UnitPillOptions {
  /** The next stop of a dispatched route. */
  next: boolean;
  /** Waiting routes also say the order was dispatched from the merchant app. */
  withGestor: boolean;
}

export function unitPills(order: Order, options: UnitPillOptions): CardPill[] {
  const pills: CardPill[] = [];
  if (options.next) pills.push({ key: "next", text: "Próxima", tone: "info" });
  if (order.hasDrink) pills.push({ key: "drink", text: "Bebida", kind: "drink" });
  if (showsCancellationRequest(order)) {
    pills.push({
      key: "cancellationRequested",
      text: "Cancelamento solicitado",
      kind: "cancellationRequested",
    });
  }
  if (options.withGestor && order.dispatchedByGestor) {
    pills.push({ key: "gestor", text: "Despachado pelo Gestor", kind: "gestor" });
  }
  return pills;
}
