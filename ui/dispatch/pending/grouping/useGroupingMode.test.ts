import { act, renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { placedOrder } from "../../grouping/testing/placedOrder";
import type { Order } from "../../records/types";
import { useGroupingMode } from "./useGroupingMode";

const anchor = placedOrder("a", 0);
const near = placedOrder("b", 15);
const far = placedOrder("c", 900);

function renderGrouping(orders: readonly Order[]) {
  let renders = 0;
  const view = renderHook(
    ({ list }) => {
      renders += 1;
      return useGroupingMode(list, false);
    },
    { initialProps: { list: orders } },
  );
  // Returns how many times the hook ran for the new list.
  const reload = (list: readonly Order[]) => {
    renders = 0;
    view.rerender({ list });
    return renders;
  };
  return { result: view.result, reload };
}

describe("useGroupingMode across reloads", () => {
  it("renders once for a reload that keeps the grouping, and keeps its object", () => {
    const { result, reload } = renderGrouping([anchor, near, far]);
    act(() => {
      result.current.start("a");
    });
    act(() => {
      result.current.toggle("c");
    });
    const grouping = result.current.grouping;
    expect(grouping).toEqual({ anchorId: "a", ids: ["a", "c"] });

    expect(reload([anchor, near, far])).toBe(1);
    expect(result.current.grouping).toBe(grouping);
  });

  it.each([
    {
      name: "a chosen order that was grouped elsewhere leaves",
      list: [anchor, near, { ...far, groupId: "g" }],
      grouping: { anchorId: "a", ids: ["a", "b"] },
    },
    {
      name: "a chosen order that left the list leaves",
      list: [anchor, far],
      grouping: { anchorId: "a", ids: ["a", "c"] },
    },
    { name: "the anchor leaving ends it", list: [near, far], grouping: null },
    {
      name: "the anchor no longer pending ends it",
      list: [{ ...anchor, status: "ASSIGNED" as const }, near, far],
      grouping: null,
    },
  ])("$name", ({ list, grouping }) => {
    const { result, reload } = renderGrouping([anchor, near, far]);
    act(() => {
      result.current.start("a");
    });
    act(() => {
      result.current.toggle("b");
    });
    act(() => {
      result.current.toggle("c");
    });
    reload(list);
    expect(result.current.grouping).toEqual(grouping);
    expect(result.current.latest()).toEqual(grouping);
  });
});
