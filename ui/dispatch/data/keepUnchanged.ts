// A reload answers every order and route again, almost all of them unchanged. Keeping the
// previous object for a record whose fields are all equal lets the views of unchanged records
// skip their work: memoised cards skip a render, per-route summaries are looked up, not rebuilt.
import type { Order } from "../records/types";
import type { DashboardLists, RouteEntry } from "./dashboardLists";

type Fields = Record<string, unknown>;

// Counting with for…in allocates nothing: this runs over every order of every reload.
function fieldCount(record: Fields): number {
  let count = 0;
  for (const key in record) if (Object.hasOwn(record, key)) count += 1;
  return count;
}

function sameFlat(a: Fields, b: Fields): boolean {
  for (const key in a) if (Object.hasOwn(a, key) && a[key] !== b[key]) return false;
  return fieldCount(a) === fieldCount(b);
}

function sameValue(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  // Nested records of an order (the return after a problem) are flat: one level is enough.
  return sameFlat(a as Fields, b as Fields);
}

/** Same fields, same values (nested records compared field by field). */
export function sameOrder(a: Order, b: Order): boolean {
  const first = a as unknown as Fields;
  const second = b as unknown as Fields;
  for (const key in first) {
    if (Object.hasOwn(first, key) && !sameValue(first[key], second[key])) return false;
  }
  return fieldCount(first) === fieldCount(second);
}

/**
 * `next` with every record equal (by `same`) to the previous one of the same id replaced by that
 * previous object; the previous list itself when nothing changed at all.
 */
function keepUnchanged<T extends { id: string }>(
  previous: readonly T[],
  next: T[],
  same: (before: T, after: T) => boolean,
): T[] {
  const byId = new Map(previous.map((record) => [record.id, record]));
  let changed = previous.length !== next.length;
  const kept = next.map((record, index) => {
    const before = byId.get(record.id);
    if (before !== undefined && same(before, record)) {
      if (previous[index] !== before) changed = true;
      return before;
    }
    changed = true;
    return record;
  });
  return changed ? kept : (previous as T[]);
}

export function keepUnchangedOrders(previous: readonly Order[], next: Order[]): Order[] {
  return keepUnchanged(previous, next, sameOrder);
}

/**
 * A route equal to the previous one of the same id keeps that object (orders included); a
 * changed route is a new object, whose unchanged orders still keep theirs.
 */
export function keepUnchangedRoutes(
  previous: readonly RouteEntry[],
  next: RouteEntry[],
): RouteEntry[] {
  const previousById = new Map(previous.map((route) => [route.id, route]));
  const withKeptOrders = next.map((route) => {
    const before = previousById.get(route.id);
    if (before === undefined) return route;
    const orders = keepUnchangedOrders(before.orders, route.orders);
    return orders === route.orders ? route : { ...route, orders };
  });
  // Its orders are kept above, so an unchanged route is equal field by field.
  return keepUnchanged(previous, withKeptOrders, (before, after) =>
    sameFlat(before as unknown as Fields, after as unknown as Fields),
  );
}

/** The freshly built lists, keeping the previous objects of unchanged orders and routes. */
export function keepUnchangedLists(previous: DashboardLists, next: DashboardLists): DashboardLists {
  return {
    ...next,
    pendingOrders: keepUnchangedOrders(previous.pendingOrders, next.pendingOrders),
    waitingRoutes: keepUnchangedRoutes(previous.waitingRoutes, next.waitingRoutes),
    dispatchedRoutes: keepUnchangedRoutes(previous.dispatchedRoutes, next.dispatchedRoutes),
  };
}
