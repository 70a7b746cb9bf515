// The pills after a pending card's payment badge, in the order the card shows them.
import { problemReasonLabel } from "../../records/labels";
import { showsCancellationRequest } from "../../records/predicates";
import type { Order } from "../../records/types";
import type { PillKind, PillTone } from "./StatusPill";

export interface CardPill {
  key: string;
  text: string;
  kind?: PillKind;
  tone?: PillTone;
  /** Tooltip and hidden text. */
  detail?: string;
}

/** None for a cancelled order: its card only says it was cancelled. */
export function cardPills(order: Order): CardPill[] {
  if (order.status === "CANCELLED") return [];
  const pills: CardPill[] = [];
  if (order.hasDrink) pills.push({ key: "drink", text: "Bebida", kind: "drink" });
  if (showsCancellationRequest(order)) {
    pills.push({
      key: "cancellationRequested",
      text: "Cancelamento solicitado",
      kind: "cancellationRequested",
    });
  }
  if (order.returnedFrom !== null) {
    pills.push({
      key: "secondTry",
      text: "2ª tentativa",
      tone: "problem",
      detail: `Voltou com ${order.returnedFrom.motoboyName}: ${problemReasonLabel(order.returnedFrom.reason)}`,
    });
  }
  if (order.priorityFlag) {
    pills.push({ key: "alreadyDispatched", text: "Já despachado", kind: "alreadyDispatched" });
  }
  if (order.dispatchedByGestor) {
    pills.push({ key: "gestor", text: "Despachado pelo Gestor", kind: "gestor" });
  }
  if (
    order.coordinateSource === "GEOCODED" &&
    order.latitude !== null &&
    order.longitude !== null
  ) {
    pills.push({
      key: "approximateLocation",
      text: "Localização aproximada",
      kind: "approximateLocation",
      detail: "Localização aproximada, obtida pelo endereço.",
    });
  }
  return pills;
}
