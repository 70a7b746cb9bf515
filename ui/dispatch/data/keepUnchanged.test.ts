import { describe, expect, it } from "vitest";
import { makeOrder } from "../records/orderFixture";
import type { Order } from "../records/types";
import { makeRoute, routeOrder } from "../routes/testing/routeFixture";
import { buildDashboardLists } from "./dashboardLists";
import {
  keepUnchangedLists,
  keepUnchangedOrders,
  keepUnchangedRoutes,
  sameOrder,
} from "./keepUnchanged";

const returned = {
  reason: "PAYMENT",
  motoboyName: "Ana",
  problemId: "p1",
  hasPhoto: true,
} as const;

describe("sameOrder", () => {
  it.each([
    { name: "equal copies", b: {}, same: true },
    { name: "another status", b: { status: "CANCELLED" as const }, same: false },
    { name: "another amount", b: { amountToCollect: 12.5 }, same: false },
    { name: "one field more", b: { routeId: "r1" }, same: false },
    { name: "a return record where there was none", b: { returnedFrom: null }, same: false },
    { name: "an equal return record", b: { returnedFrom: { ...returned } }, same: true },
    {
      name: "a return record with another photo flag",
      b: { returnedFrom: { ...returned, hasPhoto: false } },
      same: false,
    },
  ])("$name", ({ b, same }) => {
    const a = makeOrder({ id: "o1", returnedFrom: { ...returned } });
    expect(sameOrder(a, { ...makeOrder({ id: "o1", returnedFrom: { ...returned } }), ...b })).toBe(
      same,
    );
  });
});

describe("keepUnchangedOrders", () => {
  const a = makeOrder({ id: "a" });
  const b = makeOrder({ id: "b" });
  const first = [a, b];

  it("gives back the previous list when nothing changed", () => {
    const next = first.map((order) => ({ ...order }));
    expect(keepUnchangedOrders(first, next)).toBe(first);
  });

  it("keeps unchanged orders and takes changed and new ones", () => {
    const changed = { ...b, streetNumber: "99" };
    const added = makeOrder({ id: "c" });
    const kept = keepUnchangedOrders(first, [{ ...a }, changed, added]);
    expect(kept[0]).toBe(a);
    expect(kept[1]).toBe(changed);
    expect(kept[2]).toBe(added);
  });

  it("follows the new order of the list and drops orders that left it", () => {
    const kept = keepUnchangedOrders(first, [{ ...b }]);
    expect(kept).toHaveLength(1);
    expect(kept[0]).toBe(b);
    const swapped = keepUnchangedOrders(first, [{ ...b }, { ...a }]);
    expect(swapped).not.toBe(first);
    expect(swapped.map((order) => order.id)).toEqual(["b", "a"]);
  });
});

describe("keepUnchangedRoutes", () => {
  const route = (id: string) =>
    makeRoute({ id, orders: [routeOrder({ id: `${id}-1` }), routeOrder({ id: `${id}-2` })] });
  const copy = (entry: ReturnType<typeof route>) => ({
    ...entry,
    orders: entry.orders.map((order) => ({ ...order })),
  });
  const first = [route("r1"), route("r2")];

  it("gives back the previous list and routes when nothing changed", () => {
    expect(keepUnchangedRoutes(first, first.map(copy))).toBe(first);
  });

  it.each([
    { name: "another courier", change: { courierName: "Bia", hasCourier: true } },
    { name: "another status", change: { status: "ASSIGNED" as const } },
    { name: "departed", change: { departedAt: "2025-03-01T19:00:00Z" } },
  ])("takes a route with $name as a new object and keeps the other", ({ change }) => {
    const [r1, r2] = first;
    if (r1 === undefined || r2 === undefined) throw new Error("fixture");
    const kept = keepUnchangedRoutes(first, [copy(r1), { ...copy(r2), ...change }]);
    expect(kept[0]).toBe(r1);
    expect(kept[1]).not.toBe(r2);
    expect(kept[1]).toMatchObject(change);
    // Its orders did not change: the route's new object carries the kept order list.
    expect(kept[1]?.orders).toBe(r2.orders);
  });

  it("takes a route whose order changed as a new object, keeping its unchanged orders", () => {
    const [r1, r2] = first;
    if (r1 === undefined || r2 === undefined) throw new Error("fixture");
    const delivered = { ...r2.orders[1], deliveredAt: "2025-03-01T19:30:00Z" } as Order;
    const changed = { ...copy(r2), orders: [{ ...r2.orders[0] } as Order, delivered] };
    const kept = keepUnchangedRoutes(first, [copy(r1), changed]);
    expect(kept[0]).toBe(r1);
    expect(kept[1]).not.toBe(r2);
    expect(kept[1]?.orders[0]).toBe(r2.orders[0]);
    expect(kept[1]?.orders[1]).toBe(delivered);
  });

  it("takes new routes and drops the ones that left", () => {
    const [r1] = first;
    if (r1 === undefined) throw new Error("fixture");
    const added = route("r3");
    const kept = keepUnchangedRoutes(first, [copy(r1), added]);
    expect(kept).toHaveLength(2);
    expect(kept[0]).toBe(r1);
    expect(kept[1]).toBe(added);
  });
});

describe("keepUnchangedLists", () => {
  // The service's answer as the loader builds it: every record a new object on every load.
  const build = (courierName: string) =>
    buildDashboardLists({
      orders: [makeOrder({ id: "p1" }), makeOrder({ id: "p2" })],
      routes: ["w1", "d1"].map((id) => ({
        id,
        status: id.startsWith("w") ? ("ASSIGNED" as const) : ("DISPATCHED" as const),
        motoboy: { id: "m1", phone: null, user: { name: courierName } },
        dispatchedAt: id.startsWith("d") ? "2025-03-01T19:00:00Z" : null,
        completedAt: null,
        routeOrders: [{ order: routeOrder({ id: `${id}-o`, routeId: id }), position: 1 }],
      })),
      roster: [],
    });

  it("keeps pending orders and routes of an equal answer, the rest taken afresh", () => {
    const previous = build("Ana");
    const next = build("Ana");
    const kept = keepUnchangedLists(previous, next);
    expect(kept.pendingOrders).toBe(previous.pendingOrders);
    expect(kept.waitingRoutes).toBe(previous.waitingRoutes);
    expect(kept.dispatchedRoutes).toBe(previous.dispatchedRoutes);
    expect(kept.finishedOrders).toBe(next.finishedOrders);
    expect(kept.search).toBe(next.search);
  });

  it("gives the routes of another courier new objects", () => {
    const previous = build("Ana");
    const kept = keepUnchangedLists(previous, build("Bia"));
    expect(kept.pendingOrders).toBe(previous.pendingOrders);
    expect(kept.waitingRoutes[0]).not.toBe(previous.waitingRoutes[0]);
    expect(kept.waitingRoutes[0]?.courierName).toBe("Bia");
    expect(kept.dispatchedRoutes[0]).not.toBe(previous.dispatchedRoutes[0]);
  });
});
