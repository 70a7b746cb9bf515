import { describe, expect, it } from "vitest";
import {
  buildDeliveryUnits,
  cancelledCountText,
  countDeliveryUnits,
  deliveredCount,
} from "./deliveryUnits";
import { makeOrder } from "./orderFixture";
import type { Order } from "./types";

const summary = (orders: Order[]) =>
  buildDeliveryUnits(orders).map((unit) => ({
    key: unit.key,
    ids: unit.orders.map((order) => order.id),
    position: unit.position,
    stop: unit.stopNumber,
  }));

describe("buildDeliveryUnits", () => {
  it("numbers positions 5, 2 and none as stops 1 (2), 2 (5) and an unnumbered unit after them", () => {
    const orders = [
      makeOrder({ id: "five", position: 5 }),
      makeOrder({ id: "none", position: null }),
      makeOrder({ id: "two", position: 2 }),
    ];
    expect(summary(orders)).toEqual([
      { key: "two", ids: ["two"], position: 2, stop: 1 },
      { key: "five", ids: ["five"], position: 5, stop: 2 },
      { key: "none", ids: ["none"], position: null, stop: null },
    ]);
  });

  it("keeps list order between units with the same position and between units without one", () => {
    const orders = [
      makeOrder({ id: "b", position: 3 }),
      makeOrder({ id: "x" }),
      makeOrder({ id: "a", position: 3 }),
      makeOrder({ id: "y" }),
    ];
    expect(summary(orders).map((unit) => [unit.key, unit.stop])).toEqual([
      ["b", 1],
      ["a", 2],
      ["x", null],
      ["y", null],
    ]);
  });

  it("makes one unit of a group, placed at its smallest position, members in stop order", () => {
    const orders = [
      makeOrder({ id: "solo", position: 2 }),
      makeOrder({ id: "g-late", groupId: "g", position: 4 }),
      makeOrder({ id: "g-free", groupId: "g" }),
      makeOrder({ id: "g-early", groupId: "g", position: 1 }),
    ];
    expect(summary(orders)).toEqual([
      { key: "g", ids: ["g-early", "g-late", "g-free"], position: 1, stop: 1 },
      { key: "solo", ids: ["solo"], position: 2, stop: 2 },
    ]);
  });

  it("leaves delivered orders out, so a route in progress numbers its stops from 1 again", () => {
    const orders = [
      makeOrder({ id: "done-1", position: 1, status: "DELIVERED" }),
      makeOrder({ id: "done-2", position: 2, status: "DELIVERED" }),
      makeOrder({ id: "third", position: 3, status: "DISPATCHED" }),
      makeOrder({ id: "fourth", position: 4, status: "DISPATCHED" }),
    ];
    expect(summary(orders).map((unit) => [unit.key, unit.stop])).toEqual([
      ["third", 1],
      ["fourth", 2],
    ]);
  });

  it.each([
    {
      name: "a cancelled first stop is listed but unnumbered, so the real next stop is 1",
      orders: [
        makeOrder({ id: "gone", position: 1, status: "CANCELLED" }),
        makeOrder({ id: "next", position: 2, status: "DISPATCHED" }),
        makeOrder({ id: "after", position: 3, status: "DISPATCHED" }),
      ],
      stops: [
        ["gone", null],
        ["next", 1],
        ["after", 2],
      ],
    },
    {
      name: "a group with one cancelled member keeps its number",
      orders: [
        makeOrder({ id: "g-gone", groupId: "g", position: 1, status: "CANCELLED" }),
        makeOrder({ id: "g-live", groupId: "g", position: 1, status: "DISPATCHED" }),
        makeOrder({ id: "solo", position: 2, status: "DISPATCHED" }),
      ],
      stops: [
        ["g", 1],
        ["solo", 2],
      ],
    },
    {
      name: "a group whose members are all cancelled takes no number",
      orders: [
        makeOrder({ id: "solo", position: 2, status: "DISPATCHED" }),
        makeOrder({ id: "g-1", groupId: "g", position: 1, status: "CANCELLED" }),
        makeOrder({ id: "g-2", groupId: "g", position: 1, status: "CANCELLED" }),
      ],
      stops: [
        ["g", null],
        ["solo", 1],
      ],
    },
  ])("$name", ({ orders, stops }) => {
    expect(summary(orders).map((unit) => [unit.key, unit.stop])).toEqual(stops);
    // Cancelled orders still count as units.
    expect(countDeliveryUnits(orders)).toBe(stops.length);
  });

  it.each([
    ["one of three delivered", ["DELIVERED", "DISPATCHED", "DISPATCHED"], 1],
    ["all three delivered", ["DELIVERED", "DELIVERED", "DELIVERED"], 0],
    ["one cancelled, two delivered", ["CANCELLED", "DELIVERED", "DELIVERED"], 1],
  ] as const)("counts a group of three with %s as %i unit(s)", (_case, statuses, count) => {
    const group = statuses.map((status, index) =>
      makeOrder({ id: `g${index}`, groupId: "g", status }),
    );
    expect(countDeliveryUnits(group)).toBe(count);
  });
});

describe("deliveredCount", () => {
  const group = (statuses: Order["status"][]) =>
    statuses.map((status, index) => makeOrder({ id: `g${index}`, groupId: "g", status }));

  it("counts a delivered group once, only when no unit of it is left in a dispatched route", () => {
    const partlyDone = group(["DELIVERED", "DISPATCHED", "DISPATCHED"]);
    const finishedSoFar = partlyDone.filter((order) => order.status === "DELIVERED");
    expect(deliveredCount(finishedSoFar, [partlyDone])).toBe(0);

    const allDone = group(["DELIVERED", "DELIVERED", "DELIVERED"]);
    expect(deliveredCount(allDone, [allDone])).toBe(1);
  });

  it("counts distinct keys of delivered orders and leaves cancelled ones out", () => {
    const finished = [
      makeOrder({ id: "a", status: "DELIVERED" }),
      makeOrder({ id: "b", status: "DELIVERED" }),
      makeOrder({ id: "c", status: "CANCELLED" }),
    ];
    expect(deliveredCount(finished, [])).toBe(2);
  });

  it.each([
    [1, "1 cancelado"],
    [2, "2 cancelados"],
  ])("%i cancelled reads %s", (count, text) => {
    expect(cancelledCountText(count)).toBe(text);
  });
});
