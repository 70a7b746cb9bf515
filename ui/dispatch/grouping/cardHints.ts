// What a single pending card tells about orders that may go to the same place.
import { displayReference } from "../records/orderText";
import type { Order } from "../records/types";
import { distanceText } from "./distance";
import { relatedFinder, relatedOrders, sameAddressOf, type Related } from "./relation";

const SAME_ADDRESS_LINES = 3;

export interface CardHint {
  /** "+1 pedido neste endereço", or null when nothing is at the same place. */
  near: string | null;
  /** Up to three "#12 · a 60 m" lines of orders that may be the same address. */
  sameAddressLines: string[];
  /** "e mais 2 pedidos" beyond the lines shown, or null. */
  sameAddressMore: string | null;
}

function nearText(count: number): string | null {
  if (count === 0) return null;
  return count === 1 ? "+1 pedido neste endereço" : `+${count} pedidos neste endereço`;
}

/** Null when there is nothing to tell (only single, non-cancelled cards ask). */
export function cardHint(order: Order, pending: readonly Order[]): CardHint | null {
  return hintOf(relatedOrders(order, pending));
}

function hintOf(related: readonly Related<Order>[]): CardHint | null {
  const near = nearText(related.filter((entry) => entry.relation === "near").length);
  const candidates = sameAddressOf(related);
  if (near === null && candidates.length === 0) return null;
  const rest = candidates.length - SAME_ADDRESS_LINES;
  return {
    near,
    sameAddressLines: candidates
      .slice(0, SAME_ADDRESS_LINES)
      .map(
        ({ order: other, metres }) =>
          `${displayReference(other, "alone")} · a ${distanceText(metres)}`,
      ),
    sameAddressMore: rest > 0 ? `e mais ${rest} ${rest === 1 ? "pedido" : "pedidos"}` : null,
  };
}

/**
 * The hints of every single, non-cancelled pending order, computed once per pending list so
 * cards that did not change keep the same hint object.
 */
export function cardHints(pending: readonly Order[]): ReadonlyMap<string, CardHint> {
  const hints = new Map<string, CardHint>();
  const related = relatedFinder(pending);
  for (const order of pending) {
    if (order.groupId !== null || order.status === "CANCELLED") continue;
    const hint = hintOf(related(order));
    if (hint !== null) hints.set(order.id, hint);
  }
  return hints;
}

function sameHint(a: CardHint, b: CardHint): boolean {
  return (
    a.near === b.near &&
    a.sameAddressMore === b.sameAddressMore &&
    a.sameAddressLines.length === b.sameAddressLines.length &&
    a.sameAddressLines.every((line, index) => line === b.sameAddressLines[index])
  );
}

/** The new hints, keeping the previous object wherever a hint reads the same (cards skip a render). */
export function keepEqualHints(
  previous: ReadonlyMap<string, CardHint>,
  next: ReadonlyMap<string, CardHint>,
): ReadonlyMap<string, CardHint> {
  const kept = new Map<string, CardHint>();
  for (const [id, hint] of next) {
    const before = previous.get(id);
    kept.set(id, before !== undefined && sameHint(before, hint) ? before : hint);
  }
  return kept;
}
