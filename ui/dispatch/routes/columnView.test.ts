import { describe, expect, it } from "vitest";
import { viewForHighlight } from "./columnView";
import { makeRoute, routeOrder } from "./testing/routeFixture";

describe("viewForHighlight", () => {
  const routes = [
    makeRoute({
      id: "r",
      orders: [routeOrder({ id: "out" }), routeOrder({ id: "done", status: "DELIVERED" })],
    }),
  ];
  const finished = [{ id: "done" }, { id: "old" }];

  it.each([
    ["a finished order", "old", "delivered"],
    ["a delivered order of a route still out", "done", "delivered"],
    ["an order still out", "out", "routes"],
    ["an order elsewhere", "pending", null],
    ["no order", null, null],
  ])("%s asks for %s", (_case, orderId, view) => {
    expect(viewForHighlight(orderId, finished, routes)).toBe(view);
  });
});
