import { describe, expect, it } from "vitest";
import type { OrderStatus } from "../../records/types";
import { cleanSelection, toggleUnit } from "./selection";

const order = (id: string, groupId: string | null = null, status: OrderStatus = "PENDING") => ({
  id,
  groupId,
  status,
});

const pending = [
  order("a"),
  order("g1", "g"),
  order("g2", "g"),
  order("g3", "g", "CANCELLED"),
  order("x", null, "CANCELLED"),
  order("b"),
];

describe("toggleUnit", () => {
  it.each([
    { name: "a single order joins", selection: [], click: "a", result: ["a"] },
    { name: "a single order leaves", selection: ["b", "a"], click: "a", result: ["b"] },
    {
      name: "any member of a group brings every PENDING member",
      selection: ["a"],
      click: "g2",
      result: ["a", "g1", "g2"],
    },
    {
      name: "any member takes the whole group out",
      selection: ["g1", "g2", "a"],
      click: "g1",
      result: ["a"],
    },
    { name: "a cancelled order is ignored", selection: ["a"], click: "x", result: ["a"] },
    { name: "a cancelled group member is ignored", selection: [], click: "g3", result: [] },
    { name: "an unknown order is ignored", selection: ["a"], click: "zz", result: ["a"] },
  ])("$name", ({ selection, click, result }) => {
    expect(toggleUnit(selection, click, pending)).toEqual(result);
  });
});

describe("cleanSelection", () => {
  it.each([
    {
      name: "keeps a selection that still holds",
      selection: ["b", "g1", "g2"],
      pending,
      result: ["b", "g1", "g2"],
    },
    {
      name: "a group member that stops being pending leaves and the rest stays",
      selection: ["g1", "g2", "b"],
      pending: [order("g1", "g"), order("g2", "g", "CANCELLED"), order("b")],
      result: ["g1", "b"],
    },
    {
      name: "orders gone from the list leave",
      selection: ["a", "b"],
      pending: [order("b")],
      result: ["b"],
    },
    {
      name: "a member that joined a selected group is appended",
      selection: ["g1", "b"],
      pending: [order("g1", "g"), order("b"), order("g4", "g")],
      result: ["g1", "b", "g4"],
    },
  ])("$name", ({ selection, pending: list, result }) => {
    expect(cleanSelection(selection, list)).toEqual(result);
  });
});
