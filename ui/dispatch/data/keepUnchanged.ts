// A reload answers every order again, almost all of them unchanged. Keeping the previous object
// for an order whose fields are all equal lets the cards of unchanged orders skip re-rendering.
import type { Order } from "../records/types";

function sameValue(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  // Nested records of an order (the return after a problem) are flat: one level is enough.
  const aKeys = Object.keys(a);
  if (aKeys.length !== Object.keys(b).length) return false;
  return aKeys.every(
    (key) => (a as Record<string, unknown>)[key] === (b as Record<string, unknown>)[key],
  );
}

/** Same fields, same values (nested records compared field by field). */
export function sameOrder(a: Order, b: Order): boolean {
  const aKeys = Object.keys(a) as (keyof Order)[];
  if (aKeys.length !== Object.keys(b).length) return false;
  return aKeys.every((key) => sameValue(a[key], b[key]));
}

/**
 * `next` with every order equal to the previous one of the same id replaced by that previous
 * object; the previous list itself when nothing changed at all.
 */
export function keepUnchangedOrders(previous: readonly Order[], next: Order[]): Order[] {
  const byId = new Map(previous.map((order) => [order.id, order]));
  let changed = previous.length !== next.length;
  const kept = next.map((order, index) => {
    const before = byId.get(order.id);
    if (before !== undefined && sameOrder(before, order)) {
      if (previous[index] !== before) changed = true;
      return before;
    }
    changed = true;
    return order;
  });
  return changed ? kept : (previous as Order[]);
}
