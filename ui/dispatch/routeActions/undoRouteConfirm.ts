import { createElement } from "react";
import type { ConfirmOptions } from "../../frame/confirm/confirmOptions";
import type { RouteEntry } from "../data/dashboardLists";
import { countDeliveryUnits } from "../records/deliveryUnits";
import { displayReference } from "../records/orderText";
import { ProblemOrdersNotice } from "./ProblemOrdersNotice";

type UndoableRoute = Pick<RouteEntry, "status" | "orders">;

/** Undoing is refused outright (delivered orders cannot go back), or asked for. */
export type UndoRouteDialog =
  { kind: "blocked"; options: ConfirmOptions } | { kind: "confirm"; options: ConfirmOptions };

const EDIT_HINT = "Para devolver os outros pedidos, use “Alterar rota”.";

function deliveredMessage(references: string[]): string {
  if (references.length === 1) {
    return `O pedido ${references[0] ?? ""} já foi entregue e não volta para os Pendentes. ${EDIT_HINT}`;
  }
  return `Os pedidos ${references.join(", ")} já foram entregues e não voltam para os Pendentes. ${EDIT_HINT}`;
}

/** "A taxa dessa entrega …" for one unit, "dessas entregas" for more. */
export function problemFeeHighlight(units: number): string {
  const phrase = units === 1 ? "dessa entrega" : "dessas entregas";
  return `A taxa ${phrase} fica na Conferência, em “Entregas com ocorrência”, paga por padrão.`;
}

export function undoRouteDialog(
  route: UndoableRoute,
  problemOrderIds: ReadonlySet<string>,
): UndoRouteDialog {
  const delivered = route.orders.filter((order) => order.status === "DELIVERED");
  if (delivered.length > 0) {
    return {
      kind: "blocked",
      options: {
        title: "Esta rota não pode ser desfeita",
        message: deliveredMessage(delivered.map((order) => displayReference(order, "compact"))),
        confirmLabel: "Alterar rota",
        cancelLabel: "Fechar",
        risk: "routine",
      },
    };
  }
  const options: ConfirmOptions = {
    title: "Desfazer esta rota?",
    message: "Os pedidos voltam para os Pendentes.",
    confirmLabel: "Desfazer rota",
    tone: "danger",
  };
  const withProblem =
    route.status === "DISPATCHED"
      ? route.orders.filter((order) => problemOrderIds.has(order.id))
      : [];
  if (withProblem.length === 0) return { kind: "confirm", options };
  return {
    kind: "confirm",
    options: {
      ...options,
      notice: createElement(ProblemOrdersNotice, { orders: withProblem }),
      highlight: problemFeeHighlight(countDeliveryUnits(withProblem)),
    },
  };
}
