import { describe, expect, it } from "vitest";
import { parseSearch } from "../pending/search/searchText";
import { groupingList } from "./groupingList";
import { placedOrder } from "./testing/placedOrder";

const augusta = { streetName: "R. Augusta", streetNumber: "120" };
const at = (hour: string) => `2025-03-01T${hour}:00.000Z`;

const pending = [
  placedOrder("other-late", 900, { createdAt: at("15:09"), customerName: "Bia" }),
  placedOrder("same-late", 60, { ...augusta, createdAt: at("15:08") }),
  placedOrder("near-late", 10, { createdAt: at("15:07") }),
  placedOrder("anchor", 0, { ...augusta, createdAt: at("15:06"), customerName: "Ana" }),
  placedOrder("other-early", 700, { createdAt: at("15:01"), customerName: "Bia" }),
  placedOrder("same-early", 90, { ...augusta, createdAt: at("15:02") }),
  placedOrder("near-early", 15, { createdAt: at("15:03") }),
  placedOrder("grouped", 5, { groupId: "g" }),
  placedOrder("cancelled", 5, { status: "CANCELLED" }),
  placedOrder("unplaced", null),
];

const ids = (orders: { id: string }[]) => orders.map((order) => order.id);
const grouping = { anchorId: "anchor", ids: ["anchor"] };

describe("groupingList", () => {
  it("puts the anchor, its near orders, its same-address candidates, then the others, each band sorted", () => {
    const list = groupingList(grouping, pending, "created", null);
    expect(ids(list.leading)).toEqual([
      "anchor",
      "near-early",
      "near-late",
      "same-early",
      "same-late",
    ]);
    expect(ids(list.others)).toEqual(["other-early", "other-late"]);
  });

  it("applies the search and always keeps the anchor", () => {
    const list = groupingList(grouping, pending, "created", parseSearch("bia"));
    expect(ids(list.leading)).toEqual(["anchor"]);
    expect(ids(list.others)).toEqual(["other-early", "other-late"]);
  });

  it("is empty once the anchor is gone", () => {
    expect(groupingList(grouping, pending.slice(0, 3), "delay", null)).toEqual({
      leading: [],
      others: [],
    });
  });
});
