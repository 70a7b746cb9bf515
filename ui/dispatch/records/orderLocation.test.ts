import { describe, expect, it } from "vitest";
import { makeOrder } from "./orderFixture";
import { orderLocationLabel, type SearchRoute } from "./orderLocation";

const route = (fields: Partial<SearchRoute>): SearchRoute => ({
  id: "r1",
  status: "DISPATCHED",
  courierName: "Caio",
  orderIds: ["o"],
  stopNumbers: {},
  ...fields,
});

describe("orderLocationLabel", () => {
  it.each([
    [
      "an unconfirmed iFood order",
      { source: "IFOOD" },
      null,
      null,
      "Aguardando confirmação no Gestor",
    ],
    ["a pickup", { fulfillment: "PICKUP" }, null, null, "Retirada, em Pedidos iFood"],
    [
      "an iFood delivery",
      {
        source: "IFOOD",
        ifoodConfirmedAt: "2026-03-10T15:00:00.000Z",
        fulfillment: "IFOOD_DELIVERY",
      },
      null,
      null,
      "Entrega pelo iFood, em Pedidos iFood",
    ],
    ["a cancelled order", { status: "CANCELLED" }, null, null, "Cancelado"],
    [
      "an order cancelled in a route",
      { status: "CANCELLED", cancelledFromMotoboyId: "m1" },
      null,
      "Bia",
      "Cancelado em rota com Bia",
    ],
    [
      "an order cancelled in a route, courier unknown",
      { status: "CANCELLED", cancelledFromMotoboyId: "m1" },
      null,
      null,
      "Cancelado em rota",
    ],
    [
      "a delivered order",
      { status: "DELIVERED" },
      route({ status: "COMPLETED" }),
      null,
      "Entregue por Caio",
    ],
    ["a delivered order without courier", { status: "DELIVERED" }, null, null, "Entregue"],
    [
      "the next stop",
      { status: "DISPATCHED" },
      route({ stopNumbers: { o: 1 } }),
      null,
      "Em rota com Caio · próxima entrega",
    ],
    [
      "the third stop",
      { status: "DISPATCHED" },
      route({ stopNumbers: { o: 3 } }),
      null,
      "Em rota com Caio · 3ª entrega",
    ],
    ["a stop without number", { status: "DISPATCHED" }, route({}), null, "Em rota com Caio"],
    [
      "an order on a waiting route",
      { status: "ASSIGNED" },
      route({ status: "ASSIGNED" }),
      null,
      "Aguardando despacho com Caio",
    ],
    [
      "an order on a route without courier",
      { status: "ASSIGNED" },
      route({ status: "PENDING", courierName: null }),
      null,
      "Aguardando despacho, sem motoboy",
    ],
    ["a pending order", {}, null, null, "Nos Pendentes"],
  ] as const)("%s", (_case, fields, where, cancelledFrom, expected) => {
    expect(orderLocationLabel(makeOrder({ id: "o", ...fields }), where, cancelledFrom)).toBe(
      expected,
    );
  });
});
