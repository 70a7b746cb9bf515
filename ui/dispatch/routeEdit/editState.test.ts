import { describe, expect, it } from "vitest";
import { routeEditReducer, type RouteEditState } from "./editState";
import { editLists, free, routed, routeEntry } from "./testing/editFixture";

const lists = editLists();
const started = (routeId: string) => routeEditReducer(null, { type: "start", routeId, lists });

describe("routeEditReducer", () => {
  it.each([
    { routeId: "r1", editIds: ["a", "b", "c1", "c2", "d"] },
    { routeId: "w1", editIds: ["w"] },
  ])("starts $routeId with the route's current orders", ({ routeId, editIds }) => {
    expect(started(routeId)).toEqual({ routeId, editIds });
  });

  it("does not start on a route that is neither waiting nor dispatched", () => {
    expect(started("gone")).toBeNull();
  });

  it.each([
    {
      name: "a free order joins at the end",
      from: ["a", "b", "c1", "c2", "d"],
      toggle: "p1",
      to: ["a", "b", "c1", "c2", "d", "p1"],
    },
    {
      name: "a free group joins whole",
      from: ["a", "b", "c1", "c2", "d"],
      toggle: "p3",
      to: ["a", "b", "c1", "c2", "d", "p2", "p3"],
    },
    {
      name: "a group leaves whole when its first order is in",
      from: ["a", "p2", "p3", "b", "c1", "c2", "d"],
      toggle: "p3",
      to: ["a", "b", "c1", "c2", "d"],
    },
    {
      name: "a group's missing member joins when its first order is out",
      from: ["p3", "b", "c1", "c2", "d"],
      toggle: "p3",
      to: ["p3", "b", "c1", "c2", "d", "p2"],
    },
    {
      name: "a route order leaves",
      from: ["a", "b", "c1", "c2", "d"],
      toggle: "a",
      to: ["b", "c1", "c2", "d"],
    },
    {
      name: "a removed route order comes back at the end",
      from: ["b", "c1", "c2", "d"],
      toggle: "a",
      to: ["b", "c1", "c2", "d", "a"],
    },
  ])("toggle: $name", ({ from, toggle, to }) => {
    const state: RouteEditState = { routeId: "r1", editIds: from };
    expect(routeEditReducer(state, { type: "toggle", orderId: toggle, lists })).toEqual({
      routeId: "r1",
      editIds: to,
    });
  });

  it.each([
    { name: "a delivered order", orderId: "b" },
    { name: "a unit mixing a delivered and a dispatched member", orderId: "c2" },
    { name: "the same unit from its delivered member", orderId: "c1" },
    { name: "a cancelled order of the route", orderId: "d" },
    { name: "a cancelled pending order", orderId: "pc" },
    { name: "an order of another route", orderId: "w" },
  ])("toggle leaves the state as it was for $name", ({ orderId }) => {
    const state = started("r1");
    expect(routeEditReducer(state, { type: "toggle", orderId, lists })).toBe(state);
  });

  it("ends editing when the route is no longer waiting or dispatched", () => {
    const state = started("w1");
    expect(
      routeEditReducer(state, { type: "clean", lists: editLists({ waitingRoutes: [] }) }),
    ).toBeNull();
  });

  it("keeps editing a waiting route that was dispatched meanwhile", () => {
    const moved = editLists({
      waitingRoutes: [],
      dispatchedRoutes: [routeEntry("w1", "DISPATCHED", [routed.w])],
    });
    const state = started("w1");
    expect(routeEditReducer(state, { type: "clean", lists: moved })).toBe(state);
  });

  it("cleaning drops orders that left the pending list and appends locked orders that went missing", () => {
    const state: RouteEditState = { routeId: "r1", editIds: ["p1", "p2", "p3", "c2"] };
    const later = editLists({
      pendingOrders: [free.p2, free.p3],
      dispatchedRoutes: [
        routeEntry("r1", "DISPATCHED", [
          { ...routed.a, status: "DELIVERED" },
          routed.b,
          routed.c1,
          routed.c2,
          routed.d,
        ]),
      ],
    });
    expect(routeEditReducer(state, { type: "clean", lists: later })).toEqual({
      routeId: "r1",
      editIds: ["p2", "p3", "c2", "a", "b", "c1", "d"],
    });
  });

  it("cleaning that changes nothing keeps the same state", () => {
    const state = started("r1");
    expect(routeEditReducer(state, { type: "clean", lists: editLists() })).toBe(state);
  });

  it.each([
    { action: { type: "end" as const }, ends: true },
    { action: { type: "end" as const, routeId: "r1" }, ends: true },
    { action: { type: "end" as const, routeId: "w1" }, ends: false },
  ])("end $action.routeId", ({ action, ends }) => {
    const state = started("r1");
    expect(routeEditReducer(state, action)).toBe(ends ? null : state);
  });
});
