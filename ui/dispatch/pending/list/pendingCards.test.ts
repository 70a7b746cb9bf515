import { describe, expect, it } from "vitest";
import { makeOrder } from "../testing/orderFixture";
import { buildPendingCards, pendingCount } from "./pendingCards";

describe("buildPendingCards", () => {
  it("starts a card at each unit's first order and gathers the group behind it", () => {
    const sorted = [
      makeOrder({ id: "g2", groupId: "g" }),
      makeOrder({ id: "a" }),
      makeOrder({ id: "g1", groupId: "g" }),
      makeOrder({ id: "b" }),
    ];
    expect(
      buildPendingCards(sorted).map((card) => [card.main.id, card.others.map((o) => o.id)]),
    ).toEqual([
      ["g2", ["g1"]],
      ["a", []],
      ["b", []],
    ]);
  });
});

describe("pendingCount", () => {
  it.each([
    { orders: [], count: 0, tooltip: "0 entregas" },
    { orders: [makeOrder({ id: "a" })], count: 1, tooltip: "1 entrega" },
    {
      orders: [
        makeOrder({ id: "a", status: "CANCELLED" }),
        makeOrder({ id: "g1", groupId: "g" }),
        makeOrder({ id: "g2", groupId: "g" }),
      ],
      count: 2,
      tooltip: "2 entregas",
    },
  ])("$tooltip", ({ orders, count, tooltip }) => {
    expect(pendingCount(orders)).toEqual({ count, tooltip });
  });
});
