// Routes for the route cards' and route actions' tests.
import type { RouteEntry } from "../../data/dashboardLists";
import { makeOrder } from "../../records/orderFixture";
import type { Order } from "../../records/types";

export { makeOrder };

/** An order of a dispatched route, at the given stop position. */
export function routeOrder(overrides: Partial<Order> & { id: string }): Order {
  return makeOrder({ status: "DISPATCHED", displayId: overrides.id.toUpperCase(), ...overrides });
}

export function makeRoute(overrides: Partial<RouteEntry> & { id: string }): RouteEntry {
  return {
    status: "DISPATCHED",
    courierName: "Rafa",
    hasCourier: true,
    courierPhone: null,
    departedAt: null,
    orders: [],
    ...overrides,
  };
}
