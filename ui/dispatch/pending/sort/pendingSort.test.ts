import { describe, expect, it } from "vitest";
import { makeOrder } from "../testing/orderFixture";
import {
  readStoredSort,
  sortPendingOrders,
  storedSortFrom,
  writeStoredSort,
  type PendingSortKey,
} from "./pendingSort";

const at = (hhmm: string) => `2025-03-01T${hhmm}:00.000Z`;

describe("storedSortFrom", () => {
  it.each([
    { stored: null, key: "delay", marked: "delay" },
    { stored: "delay", key: "delay", marked: "delay" },
    { stored: "created", key: "created", marked: "created" },
    { stored: "prazo", key: "delay", marked: null },
    { stored: "", key: "delay", marked: null },
  ])("$stored sorts by $key and marks $marked", ({ stored, key, marked }) => {
    expect(storedSortFrom(stored)).toEqual({ key, marked });
  });
});

describe("stored sort", () => {
  it("round-trips through the storage under pendingSort", () => {
    writeStoredSort(() => window.localStorage, "created");
    expect(window.localStorage.getItem("pendingSort")).toBe("created");
    expect(readStoredSort(() => window.localStorage)).toEqual({
      key: "created",
      marked: "created",
    });
  });

  it("falls back to due time when the storage refuses", () => {
    const refusing = () => {
      throw new DOMException("denied", "SecurityError");
    };
    expect(() => {
      writeStoredSort(refusing, "created");
    }).not.toThrow();
    expect(readStoredSort(refusing)).toEqual({ key: "delay", marked: "delay" });
  });
});

describe("sortPendingOrders", () => {
  const orders = [
    makeOrder({ id: "none", createdAt: at("12:00"), deliveryDueAt: null }),
    makeOrder({ id: "g1", groupId: "g", createdAt: at("12:01"), deliveryDueAt: at("12:30") }),
    makeOrder({ id: "solo", createdAt: at("12:02"), deliveryDueAt: at("12:40") }),
    makeOrder({ id: "g2", groupId: "g", createdAt: at("12:03"), deliveryDueAt: at("12:50") }),
    makeOrder({ id: "tie", createdAt: at("11:59"), deliveryDueAt: at("12:40") }),
    makeOrder({ id: "none2", createdAt: at("11:58"), deliveryDueAt: null }),
  ];

  it.each<{ key: PendingSortKey; ids: string[] }>([
    // The group sorts at 12:50, its latest deadline; without a deadline last, in list order.
    { key: "delay", ids: ["solo", "tie", "g1", "g2", "none", "none2"] },
    { key: "created", ids: ["none2", "tie", "none", "g1", "solo", "g2"] },
  ])("by $key", ({ key, ids }) => {
    expect(sortPendingOrders(orders, key).map((order) => order.id)).toEqual(ids);
  });
});
