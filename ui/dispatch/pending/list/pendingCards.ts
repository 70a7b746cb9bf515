// The cards of the pending list: one per delivery unit, started by its first order in sort order.
import { countDeliveryUnits } from "../../records/deliveryUnits";
import { countNoun } from "../../records/orderText";
import type { Order } from "../../records/types";

export interface PendingCard {
  /** The order that starts the card; its state is the card's state. */
  main: Order;
  /** The other members of its group, once each. */
  others: Order[];
}

/** `sorted` is the visible pending list in sort order; members come from the same list. */
export function buildPendingCards(sorted: readonly Order[]): PendingCard[] {
  const placed = new Set<string>();
  const cards: PendingCard[] = [];
  for (const order of sorted) {
    if (placed.has(order.id)) continue;
    placed.add(order.id);
    const others =
      order.groupId === null
        ? []
        : sorted.filter((other) => other.groupId === order.groupId && !placed.has(other.id));
    for (const other of others) placed.add(other.id);
    cards.push({ main: order, others });
  }
  return cards;
}

/** The header's count: pending units, cancelled ones waiting to be dismissed included. */
export function pendingCount(pending: readonly Order[]): { count: number; tooltip: string } {
  const count = countDeliveryUnits(pending);
  return { count, tooltip: countNoun(count, "entrega", "entregas") };
}
