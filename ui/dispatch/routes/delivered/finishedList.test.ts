import { describe, expect, it } from "vitest";
import type { FinishedOrder } from "../../data/dashboardLists";
import { makeRoute, routeOrder } from "../testing/routeFixture";
import {
  deliveredClock,
  deliveryPhotoAvailable,
  finishedCounts,
  finishedSecondLine,
  latestFinished,
} from "./finishedList";

const finished = (fields: Partial<FinishedOrder> & { id: string }): FinishedOrder => ({
  ...routeOrder({ status: "DELIVERED", ...fields }),
  courierName: fields.courierName ?? "Rafa",
});

describe("latestFinished", () => {
  it("lists the 3 most recently delivered of 5; cancelled ones without a time come after", () => {
    const orders = [
      finished({ id: "cancelled-1", status: "CANCELLED", deliveredAt: null }),
      finished({ id: "at-12", deliveredAt: "2026-03-10T12:00:00.000Z" }),
      finished({ id: "at-14", deliveredAt: "2026-03-10T14:00:00.000Z" }),
      finished({ id: "cancelled-2", status: "CANCELLED", deliveredAt: null }),
      finished({ id: "at-13", deliveredAt: "2026-03-10T13:00:00.000Z" }),
    ];
    expect(latestFinished(orders).map((order) => order.id)).toEqual(["at-14", "at-13", "at-12"]);
    expect(latestFinished(orders, 5).map((order) => order.id)).toEqual([
      "at-14",
      "at-13",
      "at-12",
      "cancelled-1",
      "cancelled-2",
    ]);
  });

  it("puts an unreadable delivery time after the valid ones, in list order", () => {
    const orders = [
      finished({ id: "bad", deliveredAt: "ontem" }),
      finished({ id: "good", deliveredAt: "2026-03-10T12:00:00.000Z" }),
    ];
    expect(latestFinished(orders).map((order) => order.id)).toEqual(["good", "bad"]);
    expect(deliveredClock(orders[0] ?? finished({ id: "x" }))).toBeNull();
  });
});

describe("finishedCounts", () => {
  it("counts a delivered group once, only when none of it is still out", () => {
    const members = [finished({ id: "g1", groupId: "g" }), finished({ id: "g2", groupId: "g" })];
    const stillOut = makeRoute({
      id: "r",
      orders: [...members, routeOrder({ id: "g3", groupId: "g" })],
    });
    expect(finishedCounts(members, [stillOut]).delivered).toBe(0);
    expect(finishedCounts(members, []).delivered).toBe(1);
  });

  it.each([
    [0, null],
    [1, "1 cancelado"],
    [2, "2 cancelados"],
  ])("%i cancelled reads %s", (count, text) => {
    const orders = Array.from({ length: count }, (_, index) =>
      finished({ id: `c${index}`, status: "CANCELLED" }),
    );
    expect(finishedCounts(orders, []).cancelledText).toBe(text);
  });
});

describe("the delivered cards", () => {
  it.each([
    [{ hasDeliveryPhoto: true }, new Set<string>(), true],
    [{ hasDeliveryPhoto: true }, new Set(["a"]), false],
    [{ hasDeliveryPhoto: false }, new Set<string>(), false],
  ])("photo of %o with gone %o available: %s", (fields, gone, available) => {
    expect(deliveryPhotoAvailable(finished({ id: "a", ...fields }), gone)).toBe(available);
  });

  it.each([
    [{ neighborhood: " Centro ", courierName: "Rafa" }, "Centro · Rafa"],
    [{ neighborhood: "", courierName: "Rafa" }, "Rafa"],
  ])("second line of %o is %s", (fields, line) => {
    expect(finishedSecondLine(finished({ id: "a", ...fields }))).toBe(line);
  });
});
