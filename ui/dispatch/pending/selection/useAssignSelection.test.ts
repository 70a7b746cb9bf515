import { act, renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import type { Order } from "../../records/types";
import { makeOrder } from "../testing/orderFixture";
import { useAssignSelection } from "./useAssignSelection";

const pending = [
  makeOrder({ id: "a" }),
  makeOrder({ id: "g1", groupId: "g" }),
  makeOrder({ id: "g2", groupId: "g" }),
  makeOrder({ id: "x", status: "CANCELLED" }),
];

function renderSelection(orders: Order[]) {
  return renderHook(({ list }) => useAssignSelection(list), { initialProps: { list: orders } });
}

describe("useAssignSelection", () => {
  it.each([
    { name: "a cancelled order is ignored", clicks: ["x"], selection: [] },
    { name: "a group member brings the whole group", clicks: ["g2"], selection: ["g2", "g1"] },
    {
      name: "a second click takes the whole group out",
      clicks: ["a", "g1", "g2"],
      selection: ["a"],
    },
    { name: "an order not pending is ignored", clicks: ["gone"], selection: [] },
  ])("toggleFromMap: $name", ({ clicks, selection }) => {
    const { result } = renderSelection(pending);
    for (const id of clicks) {
      act(() => {
        result.current.toggleFromMap(id);
      });
    }
    expect([...result.current.state.selection].sort()).toEqual([...selection].sort());
  });

  it("toggles against the current pending list and drops orders that left it", () => {
    const { result, rerender } = renderSelection(pending);
    act(() => {
      result.current.toggleFromMap("a");
    });
    const later = [makeOrder({ id: "b" }), ...pending.slice(1, 3)];
    rerender({ list: later });
    expect(result.current.state.selection).toEqual([]);
    act(() => {
      result.current.toggleFromMap("b");
    });
    expect(result.current.state.selection).toEqual(["b"]);
  });
});
