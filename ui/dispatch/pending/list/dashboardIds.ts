import type { DashboardLists } from "../../data/dashboardLists";

/** Every order the console shows outside the finished list: pending or in a live route. */
export function dashboardOrderIds(lists: DashboardLists): string[] {
  return [
    ...lists.pendingOrders.map((order) => order.id),
    ...[...lists.waitingRoutes, ...lists.dispatchedRoutes].flatMap((route) =>
      route.orders.map((order) => order.id),
    ),
  ];
}
