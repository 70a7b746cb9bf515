import { displayReference } from "../records/orderText";

/** An order of the shift still waiting for its confirmation on iFood. */
export interface WaitingOrder {
  id: string;
  displayId: string | null;
  createdAt: string;
}

/** Orders are listed only once they have waited this long. */
export const WAITING_SHOWN_AFTER_MS = 120_000;
/** The banner's timer fires this long after an order reaches its moment. */
export const WAKE_SLACK_MS = 50;
const LISTED_REFERENCES = 5;

const shownFrom = (order: WaitingOrder): number =>
  Date.parse(order.createdAt) + WAITING_SHOWN_AFTER_MS;

/**
 * The orders the banner lists: waiting for at least 120 s, and not just declared accepted
 * (`acceptedRecently`, the registry's done mark of the last 60 s).
 */
export function visibleWaitingOrders(
  waiting: readonly WaitingOrder[],
  now: number,
  acceptedRecently: (orderId: string) => boolean,
): WaitingOrder[] {
  return waiting.filter((order) => shownFrom(order) <= now && !acceptedRecently(order.id));
}

/** When the banner must look again: 50 ms after the next order reaches its 120 s, or never. */
export function nextWakeAt(waiting: readonly WaitingOrder[], now: number): number | null {
  let next: number | null = null;
  for (const order of waiting) {
    const at = shownFrom(order);
    if (Number.isFinite(at) && at > now && (next === null || at < next)) next = at;
  }
  return next === null ? null : next + WAKE_SLACK_MS;
}

function joinReferences(orders: readonly WaitingOrder[]): string {
  const references = orders.map((order) => displayReference(order, "inline"));
  if (references.length > LISTED_REFERENCES) {
    const rest = references.length - LISTED_REFERENCES;
    return `${references.slice(0, LISTED_REFERENCES).join(", ")} e mais ${rest}`;
  }
  if (references.length <= 1) return references.join("");
  return `${references.slice(0, -1).join(", ")} e ${references[references.length - 1] ?? ""}`;
}

export function waitingConfirmationText(orders: readonly WaitingOrder[]): string {
  const head =
    orders.length === 1
      ? "1 pedido do iFood aguardando confirmação no Gestor"
      : `${orders.length} pedidos do iFood aguardando confirmação no Gestor`;
  return `${head}: ${joinReferences(orders)}`;
}

export const GESTOR_ACCEPT_CONFIRM = {
  title: "Informar aceite no Gestor?",
  message:
    "Informe somente se o pedido já foi aceito no Gestor de Pedidos. O iFood não é avisado, e o painel passa a tratar o pedido como confirmado.",
  confirmLabel: "Informar aceite",
  cancelLabel: "Voltar",
} as const;

export const GESTOR_ACCEPT_TIMEOUT_MS = 45_000;
