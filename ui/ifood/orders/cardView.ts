import { clockTime } from "../../dispatch/data/timeText";
import { GESTOR_ACCEPT_OFFERED_AFTER_MS } from "../../dispatch/held/heldRules";
import { fulfillmentLabel } from "../../dispatch/records/labels";
import { showsCancellationRequest } from "../../dispatch/records/predicates";
import { CARD_ACTION, CONCLUDED_STRIP_TEXT, WAITING_GESTOR_TEXT } from "./actionTexts";
import {
  concludedWithoutCourierDelivery,
  isMissingCode,
  isNewOrder,
  readyNoticeApplies,
  type IfoodOrderView,
} from "./ifoodOrderView";

export type CardFrame = "selected" | "cancelled" | "concluded" | "plain";

export interface CardBadge {
  key: string;
  text: string;
  tone: "info" | "warning";
}

export interface GestorArea {
  /** "Aceite informado às HH:MM", else the waiting text. */
  text: string;
  accepted: boolean;
  showButton: boolean;
  sending: boolean;
}

export interface IfoodCardView {
  frame: CardFrame;
  cancelled: boolean;
  fulfillment: string | null;
  badges: CardBadge[];
  readyText: string | null;
  concludedStrip: string | null;
  gestor: GestorArea | null;
  showReadyButton: boolean;
  readySending: boolean;
  /** Every action button of the card waits while one of its actions runs. */
  busy: boolean;
}

/** What the card's registry tells about its order now. */
export interface CardMemory {
  doneAt(key: string, what: string, suppress: boolean): number | undefined;
  runningWhat(key: string): string | undefined;
}

const timeOf = (at: number) => clockTime(new Date(at).toISOString());

function badgesOf(order: IfoodOrderView): CardBadge[] {
  const cancelled = order.status === "CANCELLED";
  const badges: CardBadge[] = [];
  if (order.scheduledDeliveryAt !== null) {
    badges.push({ key: "scheduled", text: "Agendado", tone: "info" });
  }
  if (showsCancellationRequest(order)) {
    badges.push({ key: "cancellation", text: "Cancelamento solicitado", tone: "warning" });
  }
  if (order.dispatchedByGestor && !cancelled) {
    badges.push({ key: "gestor", text: "Despachado pelo Gestor", tone: "warning" });
  }
  if (order.openDispute)
    badges.push({ key: "dispute", text: "Negociação aberta", tone: "warning" });
  if (isMissingCode(order)) badges.push({ key: "code", text: "Sem código", tone: "warning" });
  return badges;
}

function frameOf(order: IfoodOrderView, selected: boolean): CardFrame {
  if (selected) return "selected";
  if (order.status === "CANCELLED") return "cancelled";
  if (concludedWithoutCourierDelivery(order)) return "concluded";
  return "plain";
}

/** After it, the payment badge; then the other badges. None for the store's own deliveries. */
function fulfillmentBadge(order: IfoodOrderView): string | null {
  return order.fulfillment === "OWN_DELIVERY" ? null : fulfillmentLabel(order.fulfillment);
}

/** Everything an `IfoodOrderCard` shows, from the order, its registry and the page clock. */
export function ifoodCardView(
  order: IfoodOrderView,
  memory: CardMemory,
  { selected, now }: { selected: boolean; now: number },
): IfoodCardView {
  const running = memory.runningWhat(order.id);
  const isNew = isNewOrder(order);
  const acceptedAt = memory.doneAt(order.id, CARD_ACTION.gestorAccepted, !isNew);
  const readyAt = memory.doneAt(order.id, CARD_ACTION.ready, order.ifoodReadyAt !== null);
  const readyText =
    order.ifoodReadyAt !== null
      ? `Pronto avisado às ${clockTime(order.ifoodReadyAt)}`
      : readyAt !== undefined
        ? `Pronto avisado às ${timeOf(readyAt)}`
        : null;
  const gestor: GestorArea | null = isNew
    ? {
        text:
          acceptedAt !== undefined
            ? `Aceite informado às ${timeOf(acceptedAt)}`
            : WAITING_GESTOR_TEXT,
        accepted: acceptedAt !== undefined,
        showButton:
          acceptedAt === undefined &&
          now - Date.parse(order.createdAt) >= GESTOR_ACCEPT_OFFERED_AFTER_MS,
        sending: running === CARD_ACTION.gestorAccepted,
      }
    : null;
  return {
    frame: frameOf(order, selected),
    cancelled: order.status === "CANCELLED",
    fulfillment: fulfillmentBadge(order),
    badges: badgesOf(order),
    readyText,
    concludedStrip: concludedWithoutCourierDelivery(order) ? CONCLUDED_STRIP_TEXT : null,
    gestor,
    showReadyButton: readyNoticeApplies(order) && readyAt === undefined,
    readySending: running === CARD_ACTION.ready,
    busy: running !== undefined,
  };
}
