import { describe, expect, it } from "vitest";
import { cardHint, cardHints, keepEqualHints } from "./cardHints";
import { placedOrder } from "./testing/placedOrder";

const augusta = { streetName: "R. Augusta", streetNumber: "120" };

describe("cardHint", () => {
  it.each([
    { name: "alone", others: [], hint: null },
    {
      name: "one order at the same place",
      others: [placedOrder("b", 10)],
      hint: { near: "+1 pedido neste endereço", sameAddressLines: [], sameAddressMore: null },
    },
    {
      name: "two at the same place and one that may be the same address",
      others: [
        placedOrder("b", 10),
        placedOrder("c", 15),
        placedOrder("d", 60, { ...augusta, displayId: "31" }),
      ],
      hint: {
        near: "+2 pedidos neste endereço",
        sameAddressLines: ["#31 · a 60 m"],
        sameAddressMore: null,
      },
    },
    {
      name: "four same-address candidates, nearest first, one beyond the list",
      others: [
        placedOrder("d", 100, { ...augusta, displayId: "4" }),
        placedOrder("e", 30, { ...augusta, displayId: "1" }),
        placedOrder("f", 50, { ...augusta, displayId: null }),
        placedOrder("g", 80, { ...augusta, displayId: "3" }),
      ],
      hint: {
        near: null,
        sameAddressLines: ["#1 · a 30 m", "Pedido sem número · a 50 m", "#3 · a 80 m"],
        sameAddressMore: "e mais 1 pedido",
      },
    },
  ])("$name", ({ others, hint }) => {
    const order = placedOrder("a", 0, augusta);
    expect(cardHint(order, [order, ...others])).toEqual(hint);
  });

  it("says 'pedidos' for more than one beyond the list", () => {
    const order = placedOrder("a", 0, augusta);
    const others = [30, 40, 50, 60, 70].map((metres) => placedOrder(`o${metres}`, metres, augusta));
    expect(cardHint(order, [order, ...others])?.sameAddressMore).toBe("e mais 2 pedidos");
  });
});

describe("cardHints", () => {
  it("hints only single, non-cancelled cards", () => {
    const pending = [
      placedOrder("a", 0),
      placedOrder("b", 10),
      placedOrder("grouped", 5, { groupId: "g" }),
      placedOrder("cancelled", 5, { status: "CANCELLED" }),
    ];
    expect([...cardHints(pending).keys()]).toEqual(["a", "b"]);
  });
});

describe("keepEqualHints", () => {
  it("keeps the previous object of a hint that reads the same", () => {
    const before = cardHints([placedOrder("a", 0), placedOrder("b", 10), placedOrder("c", 500)]);
    const after = keepEqualHints(
      before,
      cardHints([placedOrder("a", 0), placedOrder("b", 10), placedOrder("c", 15)]),
    );
    expect(after.get("a")).not.toBe(before.get("a"));
    expect(after.get("a")?.near).toBe("+2 pedidos neste endereço");
    expect(after.get("c")?.near).toBe("+2 pedidos neste endereço");
    const again = keepEqualHints(
      after,
      cardHints([placedOrder("a", 0), placedOrder("b", 10), placedOrder("c", 15)]),
    );
    expect([...again.values()]).toEqual([...after.values()]);
    for (const [id, hint] of again) expect(hint).toBe(after.get(id));
  });
});
