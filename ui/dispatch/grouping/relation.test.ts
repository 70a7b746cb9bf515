import { describe, expect, it } from "vitest";
import { isGroupable } from "./groupable";
import { nearOrders, relatedFinder, relation, sameAddressCandidates } from "./relation";
import { placedOrder } from "./testing/placedOrder";

const augusta = { streetName: "R. Augusta", streetNumber: "0120" };

describe("isGroupable", () => {
  it.each([
    { name: "a single PENDING order with a place", order: placedOrder("a", 0), groupable: true },
    { name: "an order without coordinates", order: placedOrder("a", null), groupable: false },
    { name: "a grouped order", order: placedOrder("a", 0, { groupId: "g" }), groupable: false },
    {
      name: "a cancelled order",
      order: placedOrder("a", 0, { status: "CANCELLED" }),
      groupable: false,
    },
  ])("$name", ({ order, groupable }) => {
    expect(isGroupable(order)).toBe(groupable);
  });
});

describe("relation", () => {
  it.each([
    {
      name: "15 m apart, any address",
      metres: 15,
      other: { streetName: "Rua B", streetNumber: "9" },
      result: "near",
    },
    {
      name: "exactly 20 m",
      metres: 20,
      other: { streetName: "Rua B", streetNumber: "9" },
      result: "near",
    },
    {
      name: "60 m apart, same street and number written otherwise",
      metres: 60,
      other: { streetName: "Rua Augusta", streetNumber: "120 - casa 2" },
      result: "sameAddress",
    },
    {
      name: "60 m apart, another number",
      metres: 60,
      other: { streetName: "Rua Augusta", streetNumber: "122" },
      result: null,
    },
    { name: "130 m apart, same street and number", metres: 130, other: augusta, result: null },
    { name: "just inside 120 m, same address", metres: 119, other: augusta, result: "sameAddress" },
    {
      name: "no number on either",
      metres: 60,
      other: { streetName: "R. Augusta", streetNumber: "s/n" },
      result: null,
      anchor: { streetName: "R. Augusta", streetNumber: "s/n" },
    },
    {
      name: "empty street keys",
      metres: 60,
      other: { streetName: "", streetNumber: "120" },
      result: null,
      anchor: { streetName: "", streetNumber: "120" },
    },
  ])("$name", ({ metres, other, result, anchor }) => {
    const a = placedOrder("a", 0, anchor ?? augusta);
    expect(relation(a, placedOrder("b", metres, other))).toBe(result);
  });

  it("has none without coordinates", () => {
    expect(relation(placedOrder("a", null, augusta), placedOrder("b", 0, augusta))).toBeNull();
  });
});

describe("near orders and same-address candidates", () => {
  const anchor = placedOrder("anchor", 0, augusta);
  const pending = [
    anchor,
    placedOrder("far-same", 90, augusta),
    placedOrder("near", 10),
    placedOrder("close-same", 40, augusta),
    placedOrder("near-grouped", 5, { groupId: "g" }),
    placedOrder("near-cancelled", 5, { status: "CANCELLED" }),
    placedOrder("other", 60, { streetName: "Rua Augusta", streetNumber: "122" }),
    placedOrder("unplaced", null, augusta),
  ];

  it("counts only other groupable orders", () => {
    expect(nearOrders(anchor, pending).map((order) => order.id)).toEqual(["near"]);
    expect(nearOrders(placedOrder("x", null), pending)).toEqual([]);
  });

  it("lists same-address candidates nearest first", () => {
    expect(
      sameAddressCandidates(anchor, pending).map(({ order, metres }) => [
        order.id,
        Math.round(metres),
      ]),
    ).toEqual([
      ["close-same", 40],
      ["far-same", 90],
    ]);
  });
});

describe("relatedFinder", () => {
  it("finds, in list order, what measuring every pair finds", () => {
    const pending = Array.from({ length: 60 }, (_, i) =>
      placedOrder(`o${i}`, ((i * 37) % 23) * 11, {
        streetName: i % 2 === 0 ? "R. Augusta" : "Rua Augusta",
        streetNumber: String(120 + (i % 3)),
        longitude: -46.63 + ((i * 7) % 5) * 0.0003,
        groupId: i % 11 === 0 ? "g" : null,
      }),
    );
    const find = relatedFinder(pending);
    const kinds = new Set<string>();
    for (const order of pending) {
      const measured = pending
        .filter((other) => other.id !== order.id && isGroupable(other))
        .flatMap((other) => {
          const kind = relation(order, other);
          return kind === null ? [] : [[other.id, kind]];
        });
      expect(find(order).map((found) => [found.order.id, found.relation])).toEqual(measured);
      for (const [, kind] of measured) kinds.add(kind ?? "");
    }
    expect([...kinds].sort()).toEqual(["near", "sameAddress"]);
  });
});
