import type { FinishedOrder, RouteEntry } from "../data/dashboardLists";

export type ColumnView = "routes" | "delivered";

/**
 * The view a newly highlighted order asks for: the delivered view for a finished order, the
 * routes for an order still out in a dispatched route; null leaves the view as it is.
 */
export function viewForHighlight(
  orderId: string | null,
  finishedOrders: readonly Pick<FinishedOrder, "id">[],
  dispatchedRoutes: readonly Pick<RouteEntry, "orders">[],
): ColumnView | null {
  if (orderId === null) return null;
  if (finishedOrders.some((order) => order.id === orderId)) return "delivered";
  const inRoute = dispatchedRoutes.some((route) =>
    route.orders.some((order) => order.id === orderId),
  );
  return inRoute ? "routes" : null;
}
