import type { CollectionOrder } from "./courierCollections";

/** A courier's rows: orders standing alone, and groups shown where their first member stands. */
export type CollectionEntry =
  | { kind: "order"; order: CollectionOrder }
  | { kind: "group"; groupId: string; orders: CollectionOrder[] };

/** A `groupId` shared by two or more of the courier's orders forms a group; one alone stands alone. */
export function collectionEntries(orders: readonly CollectionOrder[]): CollectionEntry[] {
  const members = new Map<string, CollectionOrder[]>();
  for (const order of orders) {
    if (order.groupId === null) continue;
    members.set(order.groupId, [...(members.get(order.groupId) ?? []), order]);
  }
  const entries: CollectionEntry[] = [];
  const placed = new Set<string>();
  for (const order of orders) {
    const group = order.groupId === null ? undefined : members.get(order.groupId);
    if (group === undefined || group.length < 2 || order.groupId === null) {
      entries.push({ kind: "order", order });
    } else if (!placed.has(order.groupId)) {
      placed.add(order.groupId);
      entries.push({ kind: "group", groupId: order.groupId, orders: group });
    }
  }
  return entries;
}
