import { describe, expect, it } from "vitest";
import { normalizeHeldOrders } from "../../dispatch/held/heldOrder";
import {
  columnItems,
  columnOf,
  heldNotInShift,
  IFOOD_ORDER_COLUMNS,
  selectedOrder,
  twoMinuteWatch,
} from "./columns";
import { minutesBefore, orderView, rawHeldOrder } from "./testing/ifoodFixtures";

const at = minutesBefore(1);

describe("columnOf", () => {
  it.each([
    ["an order waiting for the Gestor", { status: "PENDING", ifoodConfirmedAt: null }, "new"],
    ["a confirmed order", { status: "PENDING" }, "confirmed"],
    ["an order in a route being built", { status: "ASSIGNED" }, "confirmed"],
    ["a dispatched order", { status: "DISPATCHED" }, "dispatched"],
    ["a delivered order", { status: "DELIVERED" }, "delivered"],
    ["a cancelled order", { status: "CANCELLED" }, "cancelled"],
    [
      "a pickup iFood concluded while still pending",
      { status: "PENDING", fulfillment: "PICKUP", ifoodConcludedAt: at },
      "delivered",
    ],
    [
      "an own delivery iFood concluded before the courier marked it",
      { status: "DISPATCHED", ifoodConcludedAt: at },
      "dispatched",
    ],
    [
      "an unconfirmed order iFood already concluded",
      { status: "PENDING", ifoodConfirmedAt: null, ifoodConcludedAt: at },
      "delivered",
    ],
    [
      "a cancelled order iFood had concluded",
      { status: "CANCELLED", ifoodConcludedAt: at },
      "cancelled",
    ],
  ] as const)("puts %s in its column", (_name, fields, column) => {
    expect(columnOf(orderView({ id: "o1", ...(fields as object) }))).toBe(column);
  });

  it("names the five columns in screen order", () => {
    expect(IFOOD_ORDER_COLUMNS.map((column) => column.title)).toEqual([
      "Novo",
      "Em preparo",
      "Despachado",
      "Entregue",
      "Cancelado",
    ]);
  });
});

describe("columnItems", () => {
  it("merges new orders and held orders in 'Novo' by their own times, newest first", () => {
    const orders = [
      orderView({ id: "o3", status: "DISPATCHED", createdAt: minutesBefore(1) }),
      orderView({ id: "o2", ifoodConfirmedAt: null, createdAt: minutesBefore(3) }),
      orderView({ id: "o1", ifoodConfirmedAt: null, createdAt: minutesBefore(9) }),
    ];
    const held = normalizeHeldOrders([
      rawHeldOrder("h1", { receivedAt: minutesBefore(2), createdAt: minutesBefore(20) }),
      rawHeldOrder("h2", { receivedAt: minutesBefore(7) }),
    ]);
    const items = columnItems(orders, held);
    expect(items.new.map((item) => `${item.kind}:${item.order.id}`)).toEqual([
      "held:h1",
      "order:o2",
      "held:h2",
      "order:o1",
    ]);
    expect(items.dispatched.map((item) => item.order.id)).toEqual(["o3"]);
    expect(items.confirmed).toEqual([]);
  });
});

describe("heldNotInShift", () => {
  it("drops a held order the shift already holds by its iFood id, newest first", () => {
    const held = normalizeHeldOrders([
      rawHeldOrder("h1", { ifoodOrderId: "ifood-o1", receivedAt: minutesBefore(9) }),
      rawHeldOrder("h2", { receivedAt: minutesBefore(8) }),
      rawHeldOrder("h3", { receivedAt: minutesBefore(2) }),
    ]);
    const kept = heldNotInShift(held, [
      orderView({ id: "o1" }),
      orderView({ id: "o2", externalOrderId: null }),
    ]);
    expect(kept.map((order) => order.id)).toEqual(["h3", "h2"]);
  });
});

describe("twoMinuteWatch", () => {
  it("watches new orders and held orders iFood has not confirmed", () => {
    const orders = [
      orderView({ id: "o1", ifoodConfirmedAt: null, createdAt: minutesBefore(1) }),
      orderView({ id: "o2", createdAt: minutesBefore(1.5) }),
    ];
    const held = normalizeHeldOrders([
      rawHeldOrder("h1", { createdAt: minutesBefore(0.5) }),
      rawHeldOrder("h2", { createdAt: minutesBefore(0.2), ifoodConfirmedAt: minutesBefore(0.1) }),
    ]);
    expect(twoMinuteWatch(orders, held)).toEqual([minutesBefore(1), minutesBefore(0.5)]);
  });
});

describe("selectedOrder", () => {
  it("finds the selection only while it is listed", () => {
    const orders = [orderView({ id: "o1" })];
    expect(selectedOrder(orders, "o1")?.id).toBe("o1");
    expect(selectedOrder(orders, "gone")).toBeNull();
    expect(selectedOrder(orders, null)).toBeNull();
  });
});
