import { describe, expect, it } from "vitest";
import { makeOrder } from "../records/orderFixture";
import { keepUnchangedOrders, sameOrder } from "./keepUnchanged";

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
