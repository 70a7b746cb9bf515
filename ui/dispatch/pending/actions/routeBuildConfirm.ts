import { createElement } from "react";
import type { ConfirmOptions } from "../../../frame/confirm/confirmOptions";
import { displayReference } from "../../records/orderText";
import { showsCancellationRequest } from "../../records/predicates";
import type { Order } from "../../records/types";

/** One line per selected order whose cancellation is under review at iFood. */
export function cancellationRequestLines(orders: readonly Order[]): string[] {
  return orders
    .filter(showsCancellationRequest)
    .map((order) => `${displayReference(order, "alone")} — cancelamento solicitado`);
}

/** The question asked before a route takes an order whose cancellation is pending; null for none. */
export function cancellationRequestConfirm(orders: readonly Order[]): ConfirmOptions | null {
  const lines = cancellationRequestLines(orders);
  if (lines.length === 0) return null;
  return {
    title: "Montar rota com pedido de cancelamento?",
    message:
      "O cancelamento ainda está em análise no iFood. Se for recusado, o pedido continua válido.",
    notice: createElement(
      "ul",
      { className: "pending-notice-box" },
      lines.map((line) => createElement("li", { key: line }, line)),
    ),
    confirmLabel: "Montar rota",
    risk: "routine",
  };
}
