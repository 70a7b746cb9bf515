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

  it("renders once for a reload that keeps the selection, and still follows the list", () => {
    let renders = 0;
    const { result, rerender } = renderHook(
      ({ list }) => {
        renders += 1;
        return useAssignSelection(list);
      },
      { initialProps: { list: pending } },
    );
    act(() => {
      result.current.toggleFromMap("g1");
      result.current.dispatch({ type: "togglePicker" });
    });
    const selected = result.current.state;
    expect(selected).toEqual({ selection: ["g1", "g2"], pickerOpen: true });

    renders = 0;
    rerender({ list: [...pending] });
    expect(renders).toBe(1);
    expect(result.current.state).toBe(selected);

    // A member left the group's PENDING orders: it leaves the selection, the picker stays open.
    const cancelledMember = makeOrder({ id: "g2", groupId: "g", status: "CANCELLED" });
    rerender({ list: [...pending.slice(0, 2), cancelledMember] });
    expect(result.current.state).toEqual({ selection: ["g1"], pickerOpen: true });

    // Nothing left to send: the picker closes with the emptied selection.
    rerender({ list: pending.slice(0, 1) });
    expect(result.current.state).toEqual({ selection: [], pickerOpen: false });
  });
});
