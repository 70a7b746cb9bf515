// A small console for the route editing tests: free pending orders, one dispatched route with a
// delivered order, a half-delivered group and a cancelled order, and one waiting route.
import type { RouteEntry } from "../../data/dashboardLists";
import { makeOrder } from "../../records/orderFixture";
import type { Order } from "../../records/types";
import type { EditLists } from "../editScope";

export { makeOrder };

export function routeEntry(
  id: string,
  status: RouteEntry["status"],
  orders: Order[],
  courierName = "Carlos",
): RouteEntry {
  return {
    id,
    status,
    courierName,
    hasCourier: true,
    courierPhone: null,
    departedAt: status === "DISPATCHED" ? "2026-03-10T15:30:00.000Z" : null,
    orders: orders.map((order) => ({ ...order, routeId: id, courierName })),
  };
}

export const free = {
  p1: makeOrder({ id: "p1", displayId: "101", streetName: "Rua Augusta" }),
  p2: makeOrder({ id: "p2", displayId: "102", groupId: "gp" }),
  p3: makeOrder({ id: "p3", displayId: "103", groupId: "gp" }),
  cancelled: makeOrder({ id: "pc", displayId: "104", status: "CANCELLED" }),
};

export const routed = {
  a: makeOrder({ id: "a", displayId: "201", status: "DISPATCHED" }),
  b: makeOrder({ id: "b", displayId: "202", status: "DELIVERED" }),
  c1: makeOrder({ id: "c1", displayId: "203", status: "DELIVERED", groupId: "gc" }),
  c2: makeOrder({ id: "c2", displayId: "204", status: "DISPATCHED", groupId: "gc" }),
  d: makeOrder({ id: "d", displayId: "205", status: "CANCELLED" }),
  w: makeOrder({ id: "w", displayId: "301", status: "ASSIGNED" }),
};

export function editLists(overrides: Partial<EditLists> = {}): EditLists {
  const { a, b, c1, c2, d, w } = routed;
  return {
    pendingOrders: [free.p1, free.p2, free.p3, free.cancelled],
    dispatchedRoutes: [routeEntry("r1", "DISPATCHED", [a, b, c1, c2, d])],
    waitingRoutes: [routeEntry("w1", "ASSIGNED", [w], "Ana")],
    ...overrides,
  };
}
