import { describe, expect, it } from "vitest";
import {
  normalizeClosedShiftSummary,
  normalizeDeliveryProblems,
  normalizeIfoodStoreStatus,
  normalizeOrder,
  normalizeOrders,
  normalizeRoute,
  normalizeRoutes,
  normalizeShiftMotoboy,
  normalizeStore,
  RecordFormatError,
} from "./normalize";
import type { Route } from "./types";

// An order as GET /order/shift/{id} sends it, trimmed to what every order has.
const sentOrder = {
  id: "o1",
  displayId: "M1",
  source: "MANUAL",
  status: "PENDING",
  fulfillment: "OWN_DELIVERY",
  streetName: "Rua Quatro de Março",
  streetNumber: "11",
  neighborhood: "Centro",
  createdAt: "2026-12-15T23:17:02.556Z",
  amountToCollect: 42.5,
  paymentMethod: "CASH",
  changeFor: 50,
  dispatchedByGestor: false,
};

describe("normalizeOrder", () => {
  it.each([
    ["the text 25.50", "25.50", 25.5],
    ["the number 25.5", 25.5, 25.5],
    ["null", null, null],
    ["absent", undefined, null],
    ["a blank text", "  ", null],
    ["a text that is not a number", "abc", null],
  ])("reads amountToCollect sent as %s", (_case, sent, expected) => {
    expect(normalizeOrder({ ...sentOrder, amountToCollect: sent }).amountToCollect).toBe(expected);
  });

  it("reads changeFor and deliveryFee sent as texts the same as numbers", () => {
    const order = normalizeOrder({ ...sentOrder, changeFor: "50.00", deliveryFee: "6" });
    expect([order.changeFor, order.deliveryFee]).toEqual([50, 6]);
  });

  it.each([
    ["absent", undefined, "OWN_DELIVERY"],
    ["null", null, "OWN_DELIVERY"],
    ["PICKUP", "PICKUP", "PICKUP"],
    ["IFOOD_DELIVERY", "IFOOD_DELIVERY", "IFOOD_DELIVERY"],
  ])("takes fulfillment %s as %s", (_case, sent, expected) => {
    expect(normalizeOrder({ ...sentOrder, fulfillment: sent }).fulfillment).toBe(expected);
  });

  it("fills absent optional fields with null and absent flags with false, and carries no route", () => {
    const order = normalizeOrder(sentOrder);
    expect(order).toMatchObject({
      complement: null,
      coordinateSource: null,
      deliveredAt: null,
      customerName: null,
      customerPhone: null,
      hasDeliveryPhoto: false,
      feeWaived: false,
      requiresCode: false,
      returnedFrom: null,
      routeId: null,
      courierName: null,
      position: null,
    });
  });

  it.each([
    [
      "a known reason with a photo",
      { reason: "PAYMENT", motoboyName: "Caio", problemId: "p1", hasPhoto: true },
      { reason: "PAYMENT", motoboyName: "Caio", problemId: "p1", hasPhoto: true },
    ],
    [
      "an unknown reason",
      { reason: "RAIN", motoboyName: "Caio", problemId: "p1", hasPhoto: false },
      { reason: "OTHER", motoboyName: "Caio", problemId: "p1", hasPhoto: false },
    ],
    [
      "a photo without a problem id",
      { reason: "PAYMENT", motoboyName: "Caio", problemId: null, hasPhoto: true },
      { reason: "PAYMENT", motoboyName: "Caio", problemId: null, hasPhoto: false },
    ],
    [
      "a photo flag that is not true",
      { reason: "PAYMENT", motoboyName: "Caio", problemId: "p1", hasPhoto: "yes" },
      { reason: "PAYMENT", motoboyName: "Caio", problemId: "p1", hasPhoto: false },
    ],
  ])("normalises returnedFrom with %s", (_case, sent, expected) => {
    expect(normalizeOrder({ ...sentOrder, returnedFrom: sent }).returnedFrom).toEqual(expected);
  });

  it.each([
    ["a text", "pedido"],
    ["null", null],
    ["a list", []],
    ["an order without id", { ...sentOrder, id: undefined }],
    ["an order without createdAt", { ...sentOrder, createdAt: null }],
    ["an unknown status", { ...sentOrder, status: "LOST" }],
    ["an unknown source", { ...sentOrder, source: "PHONE" }],
    ["an unknown fulfillment", { ...sentOrder, fulfillment: "DRONE" }],
  ])("refuses %s with a pt-BR sentence", (_case, sent) => {
    expect(() => normalizeOrder(sent)).toThrow(RecordFormatError);
    expect(() => normalizeOrder(sent)).toThrow(/^O serviço enviou um pedido em formato inesperado/);
  });

  it("refuses an order list that is not a list", () => {
    expect(() => normalizeOrders({ orders: [] })).toThrow(RecordFormatError);
  });
});

describe("normalizeRoute", () => {
  const sentRoute = {
    id: "r1",
    status: "DISPATCHED",
    motoboy: { id: "m1", phone: "12981000001", user: { name: "Motoboy 1" } },
    dispatchedAt: "2026-12-15T23:20:00.000Z",
    completedAt: null,
    routeOrders: [
      { order: { ...sentOrder, id: "a" }, position: 2 },
      { order: { ...sentOrder, id: "b" }, position: "3" },
      { order: { ...sentOrder, id: "c" }, position: Number.NaN },
    ],
  };

  it("gives each order the route's id, the courier's name and its position; non-numbers are null", () => {
    const route = normalizeRoute(sentRoute);
    expect(route.routeOrders.map((ro) => [ro.order.id, ro.position, ro.order.position])).toEqual([
      ["a", 2, 2],
      ["b", null, null],
      ["c", null, null],
    ]);
    expect(route.routeOrders[0]?.order).toMatchObject({ routeId: "r1", courierName: "Motoboy 1" });
  });

  it("leaves courierName null on a route without courier", () => {
    const route = normalizeRoute({ ...sentRoute, status: "PENDING", motoboy: null });
    expect(route.motoboy).toBeNull();
    expect(route.routeOrders[0]?.order.courierName).toBeNull();
  });

  it("takes a missing dispatchedByGestor from the shift's order, else false", () => {
    const embedded = (id: string) => {
      const order: Record<string, unknown> = { ...sentOrder, id };
      delete order.dispatchedByGestor;
      return { order, position: 1 };
    };
    const shiftOrders = normalizeOrders([
      { ...sentOrder, id: "known", dispatchedByGestor: true },
      { ...sentOrder, id: "sent", dispatchedByGestor: true },
    ]);
    const [route] = normalizeRoutes(
      [
        {
          ...sentRoute,
          routeOrders: [
            embedded("known"),
            embedded("unknown"),
            { order: { ...sentOrder, id: "sent", dispatchedByGestor: false }, position: 2 },
          ],
        },
      ],
      shiftOrders,
    );
    expect(route?.routeOrders.map((ro) => ro.order.dispatchedByGestor)).toEqual([
      true,
      false,
      false,
    ]);
  });

  it("can be handed to Array.prototype.map as a one-argument reader", () => {
    const readOne: (item: unknown) => Route = normalizeRoute;
    expect([sentRoute].map(readOne)[0]?.id).toBe("r1");
  });

  it("refuses an unknown route status", () => {
    expect(() => normalizeRoute({ ...sentRoute, status: "LOST" })).toThrow(RecordFormatError);
  });
});

describe("normalizeDeliveryProblems", () => {
  const problem = (fields: Record<string, unknown>) => ({ id: "p", status: "OPEN", ...fields });

  it("fills the documented defaults", () => {
    const [read] = normalizeDeliveryProblems({ problems: [{ id: "p1" }] }, "shift");
    expect(read).toEqual({
      id: "p1",
      status: null,
      reason: "OTHER",
      note: null,
      reportedAt: "1970-01-01T00:00:00.000Z",
      returnAvailableAt: null,
      returnedAt: null,
      feeAmount: null,
      payFee: true,
      hasPhoto: false,
      motoboy: { id: "", name: "Motoboy", phone: null },
      orders: [],
    });
  });

  it.each([
    ["payFee false", { payFee: false }, "payFee", false],
    ["payFee null", { payFee: null }, "payFee", true],
    ["a blank note", { note: "   " }, "note", null],
    ["a note with blanks", { note: "  portão fechado " }, "note", "portão fechado"],
    ["a fee text", { feeAmount: "6.50" }, "feeAmount", 6.5],
    ["a fee that is not a number", { feeAmount: "seis" }, "feeAmount", null],
    ["hasPhoto as a text", { hasPhoto: "true" }, "hasPhoto", false],
    ["an unknown reason", { reason: "RAIN" }, "reason", "OTHER"],
  ])("reads %s", (_case, fields, key, expected) => {
    const [read] = normalizeDeliveryProblems({ problems: [problem(fields)] }, "shift");
    expect(read?.[key as keyof typeof read]).toEqual(expected);
  });

  it("keeps only open problems in the open view, oldest report first", () => {
    const sent = {
      problems: [
        problem({ id: "late", reportedAt: "2026-12-15T23:30:00.000Z" }),
        problem({ id: "closed", status: "RETURNED", reportedAt: "2026-12-15T23:00:00.000Z" }),
        problem({ id: "early", status: undefined, reportedAt: "2026-12-15T23:10:00.000Z" }),
      ],
    };
    expect(normalizeDeliveryProblems(sent, "open").map((p) => p.id)).toEqual(["early", "late"]);
    expect(normalizeDeliveryProblems(sent, "shift").map((p) => p.id)).toEqual([
      "closed",
      "early",
      "late",
    ]);
  });

  it("refuses an answer without a problems list", () => {
    expect(() => normalizeDeliveryProblems([], "open")).toThrow(RecordFormatError);
  });
});

describe("other records", () => {
  it("reads a roster entry with its defaults", () => {
    expect(normalizeShiftMotoboy({ motoboyId: "m1", name: "Caio", busy: true })).toEqual({
      motoboyId: "m1",
      name: "Caio",
      phone: null,
      busy: true,
      adjustmentsCount: 0,
      removable: false,
      removalBlockedReason: null,
    });
  });

  it("reads a closed shift whose total is a negative text", () => {
    const summary = normalizeClosedShiftSummary({
      id: "s1",
      openedAt: "2026-12-14T21:00:00.000Z",
      closedAt: "2026-12-15T03:00:00.000Z",
      motoboyCount: 2,
      deliveryCount: 31,
      total: "-12.50",
    });
    expect(summary.total).toBe(-12.5);
  });

  it("reads the store with its fee bands as numbers", () => {
    const store = normalizeStore({
      name: "Zumbra Demo",
      latitude: -23.02,
      longitude: null,
      deliveryRanges: [{ maxKm: 3, price: "6.00" }],
      motoboyContact: null,
      askDailyRateOnSchedule: true,
      singleFeeForGroupedOrders: false,
      defaultDailyRate: 50,
      defaultDeliveryMinutes: 40,
    });
    expect(store.deliveryRanges).toEqual([{ maxKm: 3, price: 6 }]);
    expect(store.longitude).toBeNull();
  });

  it.each([
    [true, true],
    [false, false],
    [null, null],
    [undefined, null],
  ])("reads an iFood store's open %s as %s", (open, expected) => {
    const status = normalizeIfoodStoreStatus({ merchantId: "x", name: null, open, message: "" });
    expect(status.open).toBe(expected);
  });
});
