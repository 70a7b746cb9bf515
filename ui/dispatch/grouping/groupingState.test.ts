import { describe, expect, it } from "vitest";
import { groupingReducer, sameGrouping, type GroupingState } from "./groupingState";
import { placedOrder } from "./testing/placedOrder";

const pending = [
  placedOrder("a", 0),
  placedOrder("b", 500),
  placedOrder("c", 10),
  placedOrder("grouped", 5, { groupId: "g" }),
  placedOrder("unplaced", null),
  placedOrder("cancelled", 5, { status: "CANCELLED" }),
];

const grouping = (ids: string[]): GroupingState => ({ anchorId: "a", ids });

describe("groupingReducer", () => {
  it.each([
    { name: "starts from a groupable order", anchorId: "a", result: grouping(["a"]) },
    { name: "not from a grouped order", anchorId: "grouped", result: null },
    { name: "not from an order without place", anchorId: "unplaced", result: null },
    { name: "not from an unknown order", anchorId: "zz", result: null },
  ])("$name", ({ anchorId, result }) => {
    expect(groupingReducer(null, { type: "start", anchorId, pending })).toEqual(result);
  });

  it.each([
    {
      name: "a candidate at any distance joins at the end",
      from: ["a", "c"],
      click: "b",
      result: ["a", "c", "b"],
    },
    { name: "a chosen id leaves", from: ["a", "b", "c"], click: "b", result: ["a", "c"] },
    { name: "the anchor cannot be toggled", from: ["a", "b"], click: "a", result: ["a", "b"] },
    { name: "a grouped order is ignored", from: ["a"], click: "grouped", result: ["a"] },
    { name: "an order without place is ignored", from: ["a"], click: "unplaced", result: ["a"] },
    { name: "a cancelled order is ignored", from: ["a"], click: "cancelled", result: ["a"] },
  ])("toggle: $name", ({ from, click, result }) => {
    expect(groupingReducer(grouping(from), { type: "toggle", orderId: click, pending })).toEqual(
      grouping(result),
    );
  });

  it.each([
    {
      name: "keeps the anchor first and only the ids still candidates",
      list: [placedOrder("c", 10), placedOrder("a", 0), placedOrder("b", 500, { groupId: "g2" })],
      result: grouping(["a", "c"]),
    },
    { name: "ends when the anchor left the list", list: [placedOrder("b", 500)], result: null },
    {
      name: "ends when the anchor was cancelled",
      list: [placedOrder("a", 0, { status: "CANCELLED" }), placedOrder("b", 500)],
      result: null,
    },
  ])("clean: $name", ({ list, result }) => {
    expect(groupingReducer(grouping(["a", "b", "c"]), { type: "clean", pending: list })).toEqual(
      result,
    );
  });

  it("keeps the same state when cleaning changes nothing, and ends on end", () => {
    const state = grouping(["a", "c"]);
    expect(groupingReducer(state, { type: "clean", pending })).toBe(state);
    expect(groupingReducer(state, { type: "end" })).toBeNull();
    expect(groupingReducer(null, { type: "toggle", orderId: "b", pending })).toBeNull();
  });
});

describe("sameGrouping", () => {
  const shown = { anchorId: "a", ids: ["a", "b", "c"] };
  it.each([
    { name: "the same grouping", current: grouping(["a", "b", "c"]), same: true },
    { name: "the same ids in another order", current: grouping(["a", "c", "b"]), same: false },
    { name: "an id fewer", current: grouping(["a", "b"]), same: false },
    { name: "another anchor", current: { anchorId: "b", ids: ["b", "a", "c"] }, same: false },
    { name: "grouping ended", current: null, same: false },
  ])("$name", ({ current, same }) => {
    expect(sameGrouping(shown, current)).toBe(same);
  });
});
