// What a route edit works on: the route, the orders the operator may put in it, and the orders
// that must stay in it whatever the operator does.
import type { DashboardLists, RouteEntry } from "../data/dashboardLists";
import { unitKey } from "../records/deliveryUnits";
import type { Order } from "../records/types";

export type EditLists = Pick<
  DashboardLists,
  "pendingOrders" | "waitingRoutes" | "dispatchedRoutes"
>;

export interface EditScope {
  route: RouteEntry;
  /** The courier already has the route: removals are confirmed and the app is told. */
  dispatched: boolean;
  /** The edit list: the PENDING pending orders in the service's order, then the route's orders. */
  orders: Order[];
  /** Every order that may be in the route once saved. */
  editableIds: ReadonlySet<string>;
  /** The route's delivered and cancelled orders, in route order: they never leave it. */
  lockedIds: readonly string[];
}

export function isLocked(order: Pick<Order, "status">): boolean {
  return order.status === "DELIVERED" || order.status === "CANCELLED";
}

/** The edit scope of a route while it is waiting or dispatched; null once it is neither. */
export function editScope(lists: EditLists, routeId: string): EditScope | null {
  const waiting = lists.waitingRoutes.find((route) => route.id === routeId);
  const dispatched = lists.dispatchedRoutes.find((route) => route.id === routeId);
  const route = waiting ?? dispatched;
  if (route === undefined) return null;
  const inRoute = new Set(route.orders.map((order) => order.id));
  const free = lists.pendingOrders.filter(
    (order) => order.status === "PENDING" && !inRoute.has(order.id),
  );
  const orders = [...free, ...route.orders];
  return {
    route,
    dispatched: waiting === undefined,
    orders,
    editableIds: new Set(orders.map((order) => order.id)),
    lockedIds: route.orders.filter(isLocked).map((order) => order.id),
  };
}

/** The members of an order's delivery unit within the edit list, in list order. */
export function unitMembers(scope: EditScope, orderId: string): Order[] {
  const order = scope.orders.find((candidate) => candidate.id === orderId);
  if (order === undefined) return [];
  const key = unitKey(order);
  return scope.orders.filter((candidate) => unitKey(candidate) === key);
}

/** The orders of the edit ids, in edit order (ids outside the scope are skipped). */
export function editOrders(scope: EditScope, editIds: readonly string[]): Order[] {
  const byId = new Map(scope.orders.map((order) => [order.id, order]));
  return editIds.flatMap((id) => byId.get(id) ?? []);
}

/** The route's orders the edit leaves out: what a save takes away from the courier. */
export function removedOrders(scope: EditScope, editIds: readonly string[]): Order[] {
  const kept = new Set(editIds);
  return scope.route.orders.filter((order) => !kept.has(order.id));
}
