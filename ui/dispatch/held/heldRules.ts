import type { HeldOrder } from "./heldOrder";

/** Where a placed held order goes: own deliveries to the pending list, the others to the iFood page. */
export type HeldPlacement = "nos Pendentes" | "em Pedidos iFood";

export function heldPlacement(order: Pick<HeldOrder, "fulfillment">): HeldPlacement {
  return order.fulfillment === "OWN_DELIVERY" ? "nos Pendentes" : "em Pedidos iFood";
}

/**
 * What the screen's action registry remembers about one held order: successes of the last
 * 60 s (epoch ms) and the action of it running now, if any.
 */
export interface HeldMemory {
  acceptedAt: number | undefined;
  placedAt: number | undefined;
  discardedAt: number | undefined;
  running: string | undefined;
}

/** "Já aceitei no Gestor" succeeded a moment ago and the list read since does not show it yet. */
export function isAcceptedNow(order: Pick<HeldOrder, "ifoodConfirmedAt">, memory: HeldMemory) {
  return memory.acceptedAt !== undefined && order.ifoodConfirmedAt === null;
}

export function isConfirmed(
  order: Pick<HeldOrder, "ifoodConfirmedAt">,
  memory: HeldMemory,
): boolean {
  return order.ifoodConfirmedAt !== null || isAcceptedNow(order, memory);
}

/** Only an order the Gestor shows as confirmed may be placed. */
export type PlacementMode = "dispatch" | "blocked";

export function placementMode(
  order: Pick<HeldOrder, "ifoodConfirmedAt">,
  memory: HeldMemory,
): PlacementMode {
  return isConfirmed(order, memory) ? "dispatch" : "blocked";
}

export function blockedPlacementText(order: Pick<HeldOrder, "fulfillment">): string {
  return `Aguardando confirmação no Gestor. O pedido só entra ${heldPlacement(order)} depois de confirmado.`;
}

/** "Já aceitei no Gestor" is offered this long after iFood created the order. */
export const GESTOR_ACCEPT_OFFERED_AFTER_MS = 120_000;
/** A two-minute clock wakes this long after the moment it waits for. */
export const TWO_MINUTE_WAKE_SLACK_MS = 50;

function acceptOfferedFrom(createdAt: string): number {
  return Date.parse(createdAt) + GESTOR_ACCEPT_OFFERED_AFTER_MS;
}

/** An unconfirmed order is offered "Já aceitei no Gestor" once two minutes have passed since its creation. */
export function offersGestorAccept(
  order: Pick<HeldOrder, "createdAt">,
  confirmed: boolean,
  now: number,
): boolean {
  return !confirmed && acceptOfferedFrom(order.createdAt) <= now;
}

/**
 * When a screen's two-minute clock must wake: 50 ms after the earliest moment still in the
 * future at which one of these orders (creation times) passes its two minutes; null for never.
 */
export function nextTwoMinuteWake(createdAts: Iterable<string>, now: number): number | null {
  let next: number | null = null;
  for (const createdAt of createdAts) {
    const at = acceptOfferedFrom(createdAt);
    if (Number.isFinite(at) && at > now && (next === null || at < next)) next = at;
  }
  return next === null ? null : next + TWO_MINUTE_WAKE_SLACK_MS;
}

/** The creation times the dialog's and the card's clocks watch: orders iFood has not confirmed. */
export function unconfirmedCreatedAts(orders: readonly HeldOrder[]): string[] {
  return orders.filter((order) => order.ifoodConfirmedAt === null).map((order) => order.createdAt);
}
