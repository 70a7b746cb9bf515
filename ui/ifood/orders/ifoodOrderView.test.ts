import { describe, expect, it } from "vitest";
import { normalizeOrders, normalizeRoutes } from "../../dispatch/records/normalize";
import {
  buildIfoodOrderViews,
  concludedWithoutCourierDelivery,
  isDoneInIfood,
  isMissingCode,
  isNewOrder,
  readyNoticeApplies,
} from "./ifoodOrderView";
import { minutesBefore, orderView, rawIfoodOrder, rawRoute } from "./testing/ifoodFixtures";

function views(rawOrders: unknown[], rawRoutes: unknown[] = [], disputed: string[] = []) {
  const orders = normalizeOrders(rawOrders);
  return buildIfoodOrderViews(orders, normalizeRoutes(rawRoutes, orders), new Set(disputed));
}

describe("buildIfoodOrderViews", () => {
  it("keeps iFood orders only, newest first, with their route, courier and dispute", () => {
    const older = rawIfoodOrder("o1", { createdAt: minutesBefore(40), amountToCollect: "52.90" });
    const newer = rawIfoodOrder("o2", { createdAt: minutesBefore(5) });
    const manual = { ...rawIfoodOrder("m1"), source: "MANUAL" };
    const built = views(
      [older, manual, newer],
      [rawRoute("r1", [older], { completedAt: minutesBefore(1), status: "COMPLETED" })],
      ["o2"],
    );
    expect(built.map((view) => view.id)).toEqual(["o2", "o1"]);
    expect(built[1]).toMatchObject({
      amountToCollect: 52.9,
      routeId: "r1",
      motoboyName: "Carlos Motoboy",
      routeStatus: "COMPLETED",
      dispatchedAt: minutesBefore(10),
      completedAt: minutesBefore(1),
      openDispute: false,
    });
    expect(built[0]).toMatchObject({ routeId: null, motoboyName: null, openDispute: true });
  });

  it("ignores undone routes and takes the last route that holds the order", () => {
    const order = rawIfoodOrder("o1");
    const [view] = views(
      [order],
      [
        rawRoute("r1", [order], { status: "ASSIGNED" }),
        rawRoute("r2", [order], { motoboy: { id: "m2", user: { name: "Ana" } } }),
        rawRoute("r3", [order], {
          status: "CANCELLED",
          motoboy: { id: "m3", user: { name: "Zé" } },
        }),
      ],
    );
    expect(view).toMatchObject({ routeId: "r2", motoboyName: "Ana", routeStatus: "DISPATCHED" });
  });

  it("fills what the service left out", () => {
    const bare: Record<string, unknown> = { ...rawIfoodOrder("o1") };
    delete bare.fulfillment;
    const [view] = views([bare]);
    expect(view).toMatchObject({
      fulfillment: "OWN_DELIVERY",
      dispatchedByGestor: false,
      ifoodReadyAt: null,
      ifoodStoreName: null,
      deliveryPhotoAt: null,
      deliveryPhotoTakenAt: null,
      changeFor: null,
    });
  });
});

describe("order predicates", () => {
  const at = minutesBefore(1);
  it.each([
    ["unconfirmed pending", { status: "PENDING", ifoodConfirmedAt: null }, { new: true }],
    ["confirmed pending", { status: "PENDING" }, { new: false }],
    ["unconfirmed but assigned", { status: "ASSIGNED", ifoodConfirmedAt: null }, { new: false }],
    ["confirmed pickup", { fulfillment: "PICKUP" }, { ready: true }],
    ["pickup told ready", { fulfillment: "PICKUP", ifoodReadyAt: at }, { ready: false }],
    [
      "pickup concluded",
      { fulfillment: "PICKUP", ifoodConcludedAt: at },
      { ready: false, done: true },
    ],
    ["cancelled pickup", { fulfillment: "PICKUP", status: "CANCELLED" }, { ready: false }],
    ["unconfirmed pickup", { fulfillment: "PICKUP", ifoodConfirmedAt: null }, { ready: false }],
    ["own delivery confirmed", {}, { ready: false, done: false }],
    [
      "dispatched, concluded, no delivery mark",
      { status: "DISPATCHED", ifoodConcludedAt: at },
      { concluded: true, done: false },
    ],
    [
      "dispatched, concluded and delivered",
      { status: "DISPATCHED", ifoodConcludedAt: at, deliveredAt: at },
      { concluded: false, done: true },
    ],
    ["cancelled after conclusion", { status: "CANCELLED", ifoodConcludedAt: at }, { done: false }],
    [
      "delivered without the code",
      { status: "DELIVERED", requiresCode: true },
      { missingCode: true },
    ],
    [
      "delivered with the code",
      { status: "DELIVERED", requiresCode: true, deliveryCodeVerifiedAt: at },
      { missingCode: false },
    ],
    [
      "dispatched needing a code",
      { status: "DISPATCHED", requiresCode: true },
      { missingCode: false },
    ],
  ] as const)("%s", (_name, fields, expected) => {
    const view = orderView({ id: "o1", ...fields });
    const actual = {
      new: isNewOrder(view),
      ready: readyNoticeApplies(view),
      concluded: concludedWithoutCourierDelivery(view),
      done: isDoneInIfood(view),
      missingCode: isMissingCode(view),
    };
    expect(actual).toMatchObject(expected);
  });
});
