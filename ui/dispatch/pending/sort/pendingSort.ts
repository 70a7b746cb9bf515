// The pending list's order: by due time (default) or by arrival; the choice is kept on the device.
import { unitDueTime } from "../../records/lateness";
import type { Order } from "../../records/types";

export type PendingSortKey = "delay" | "created";

export const PENDING_SORT_STORAGE_KEY = "pendingSort";

export const SORT_OPTIONS: readonly { key: PendingSortKey; label: string }[] = [
  { key: "delay", label: "Prazo de entrega" },
  { key: "created", label: "Horário do pedido" },
];

export interface StoredSort {
  key: PendingSortKey;
  /** The option shown as current; none when the stored value is not one of the two. */
  marked: PendingSortKey | null;
}

/** Anything but the two known values sorts by due time and marks no option. */
export function storedSortFrom(stored: string | null): StoredSort {
  if (stored === "delay" || stored === "created") return { key: stored, marked: stored };
  return { key: "delay", marked: stored === null ? "delay" : null };
}

export function readStoredSort(storage: () => Storage | null): StoredSort {
  try {
    return storedSortFrom(storage()?.getItem(PENDING_SORT_STORAGE_KEY) ?? null);
  } catch {
    return storedSortFrom(null);
  }
}

/** A storage that refuses keeps the choice for this run only. */
export function writeStoredSort(storage: () => Storage | null, key: PendingSortKey): void {
  try {
    storage()?.setItem(PENDING_SORT_STORAGE_KEY, key);
  } catch {
    // Kept in memory only.
  }
}

function instant(text: string | null): number | null {
  if (text === null) return null;
  const ms = Date.parse(text);
  return Number.isNaN(ms) ? null : ms;
}

/**
 * Sorts the pending orders. `created`: by arrival. `delay`: by the due time of each order's unit
 * (a group sorts at its latest deadline), orders without one last; ties keep the service's order.
 */
export function sortPendingOrders(
  orders: readonly Order[],
  key: PendingSortKey,
  pendingOrders: readonly Order[] = orders,
): Order[] {
  const keyed = orders.map((order, index) => {
    const time =
      key === "created" ? instant(order.createdAt) : instant(unitDueTime([order], pendingOrders));
    return { order, index, time };
  });
  keyed.sort((a, b) => {
    if (a.time !== null && b.time !== null && a.time !== b.time) return a.time - b.time;
    if (a.time !== null && b.time === null) return -1;
    if (a.time === null && b.time !== null) return 1;
    return a.index - b.index;
  });
  return keyed.map((entry) => entry.order);
}
