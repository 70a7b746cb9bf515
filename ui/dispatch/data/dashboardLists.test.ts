import { describe, expect, it } from "vitest";
import { normalizeOrders, normalizeRoutes, normalizeShiftMotoboy } from "../records/normalize";
import { searchLocationLabel } from "../records/orderLocation";
import { buildDashboardLists } from "./dashboardLists";

// One evening as the service sends it: two couriers on the roster (a third, Dani, has left it),
// orders in every state and four routes (waiting, out, done, undone).
const order = (id: string, fields: Record<string, unknown> = {}) => ({
  id,
  displayId: id.toUpperCase(),
  source: "MANUAL",
  status: "PENDING",
  streetName: "Rua Quatro de Março",
  streetNumber: "10",
  neighborhood: "Centro",
  createdAt: "2026-03-10T15:00:00.000Z",
  ...fields,
});

const sentOrders = [
  order("p1"),
  order("p2", { source: "IFOOD", ifoodConfirmedAt: "2026-03-10T15:01:00.000Z" }),
  order("w-late", { source: "IFOOD", createdAt: "2026-03-10T15:20:00.000Z" }),
  order("w-early", { source: "IFOOD", createdAt: "2026-03-10T15:05:00.000Z" }),
  order("pickup", { fulfillment: "PICKUP" }),
  order("cx-here", { status: "CANCELLED" }),
  order("cx-dismissed", { status: "CANCELLED", cancelDismissedAt: "2026-03-10T15:30:00.000Z" }),
  order("cx-route", { status: "CANCELLED", cancelledFromMotoboyId: "m1" }),
  order("cx-gone", { status: "CANCELLED", cancelledFromMotoboyId: "m9" }),
  order("a1", { status: "ASSIGNED" }),
  order("d1", { status: "DELIVERED", groupId: "g" }),
  order("d2", { status: "DISPATCHED", groupId: "g" }),
  order("d3", { status: "DISPATCHED" }),
  order("c1", { status: "DELIVERED" }),
  order("c2", { status: "CANCELLED", cancelledFromMotoboyId: "m2" }),
];

const byId = new Map(sentOrders.map((sent) => [sent.id, sent]));
const inRoute = (id: string, position: number | null) => ({ order: byId.get(id), position });
const courier = (id: string, name: string) => ({ id, phone: "12981000001", user: { name } });

const sentRoutes = [
  {
    id: "r-wait",
    status: "PENDING",
    motoboy: null,
    dispatchedAt: null,
    completedAt: null,
    routeOrders: [inRoute("a1", 1)],
  },
  {
    id: "r-out",
    status: "DISPATCHED",
    motoboy: courier("m1", "Caio"),
    dispatchedAt: "2026-03-10T15:40:00.000Z",
    completedAt: null,
    routeOrders: [inRoute("d1", 1), inRoute("d2", 2), inRoute("d3", 3)],
  },
  {
    id: "r-done",
    status: "COMPLETED",
    motoboy: courier("m2", "Bia"),
    dispatchedAt: "2026-03-10T15:10:00.000Z",
    completedAt: "2026-03-10T15:35:00.000Z",
    routeOrders: [inRoute("c1", 1), inRoute("c2", 2)],
  },
  {
    id: "r-undone",
    status: "CANCELLED",
    motoboy: null,
    dispatchedAt: null,
    completedAt: null,
    routeOrders: [],
  },
];

const roster = [
  {
    motoboyId: "m1",
    name: "Caio",
    phone: null,
    busy: true,
    removable: false,
    removalBlockedReason: "Em rota",
  },
  {
    motoboyId: "m2",
    name: "Bia",
    phone: null,
    busy: false,
    removable: true,
    removalBlockedReason: null,
  },
].map(normalizeShiftMotoboy);

const orders = normalizeOrders(sentOrders);
const lists = buildDashboardLists({ orders, routes: normalizeRoutes(sentRoutes, orders), roster });

describe("buildDashboardLists", () => {
  it("lists pending orders that take part in dispatch, with cancelled ones not yet dismissed nor from a route", () => {
    expect(lists.pendingOrders.map((o) => o.id)).toEqual(["p1", "p2", "cx-here"]);
    expect(lists.pendingOrders.every((o) => o.routeId === null && o.courierName === null)).toBe(
      true,
    );
  });

  it("splits waiting and dispatched routes, with the courier or Sem motoboy and the departure of routes out", () => {
    expect(lists.waitingRoutes).toEqual([
      expect.objectContaining({
        id: "r-wait",
        courierName: "Sem motoboy",
        hasCourier: false,
        courierPhone: null,
        departedAt: null,
      }),
    ]);
    expect(lists.dispatchedRoutes).toEqual([
      expect.objectContaining({
        id: "r-out",
        courierName: "Caio",
        hasCourier: true,
        departedAt: "2026-03-10T15:40:00.000Z",
      }),
    ]);
    expect(lists.dispatchedRoutes[0]?.orders.map((o) => [o.id, o.position])).toEqual([
      ["d1", 1],
      ["d2", 2],
      ["d3", 3],
    ]);
  });

  it("lists finished orders in their three kinds, in order, without repeating an id", () => {
    expect(lists.finishedOrders.map((o) => [o.id, o.courierName])).toEqual([
      ["c1", "Bia"],
      ["c2", "Bia"],
      ["d1", "Caio"],
      ["cx-route", "Caio"],
      ["cx-gone", "—"],
    ]);
  });

  it("lists every order waiting for iFood's confirmation, oldest first", () => {
    expect(lists.waitingIfoodConfirmation).toEqual([
      { id: "w-early", displayId: "W-EARLY", createdAt: "2026-03-10T15:05:00.000Z" },
      { id: "w-late", displayId: "W-LATE", createdAt: "2026-03-10T15:20:00.000Z" },
    ]);
  });

  it("gives the search every order, the routes not undone and the stops of routes out", () => {
    expect(lists.search.orders).toHaveLength(sentOrders.length);
    expect(lists.search.routes.map((r) => r.id)).toEqual(["r-wait", "r-out", "r-done"]);
    // d1 is delivered, so the rest of its group (d2) is the next stop.
    expect(lists.search.routes[1]?.stopNumbers).toEqual({ d2: 1, d3: 2 });
    expect(lists.search.cancelledCourierNames).toEqual({ "cx-route": "Caio", c2: "Bia" });
  });

  it.each([
    ["p1", "Nos Pendentes"],
    ["w-late", "Aguardando confirmação no Gestor"],
    ["pickup", "Retirada, em Pedidos iFood"],
    ["a1", "Aguardando despacho, sem motoboy"],
    ["d2", "Em rota com Caio · próxima entrega"],
    ["d3", "Em rota com Caio · 2ª entrega"],
    ["d1", "Entregue por Caio"],
    ["c2", "Cancelado em rota com Bia"],
    ["cx-gone", "Cancelado em rota"],
  ])("locates %s for the search as %s", (id, label) => {
    const found = lists.search.orders.find((o) => o.id === id);
    expect(found && searchLocationLabel(found, lists.search)).toBe(label);
  });

  it("builds empty lists from nothing", () => {
    const empty = buildDashboardLists({ orders: [], routes: [], roster: [] });
    expect(empty.pendingOrders).toEqual([]);
    expect(empty.search).toEqual({ orders: [], routes: [], cancelledCourierNames: {} });
  });
});
