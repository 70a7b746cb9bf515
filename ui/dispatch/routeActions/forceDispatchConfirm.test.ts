import { describe, expect, it } from "vitest";
import { makeRoute, routeOrder } from "../routes/testing/routeFixture";
import { forceDispatchConfirm, forceDispatchNoticeContent } from "./forceDispatchConfirm";

describe("forceDispatchNoticeContent", () => {
  it.each([
    {
      name: "a route without orders has no courier line",
      route: makeRoute({ id: "r", status: "ASSIGNED", orders: [] }),
      courierLine: null,
    },
    {
      name: "a group counts as one delivery",
      route: makeRoute({
        id: "r",
        status: "ASSIGNED",
        orders: [routeOrder({ id: "a", groupId: "g" }), routeOrder({ id: "b", groupId: "g" })],
      }),
      courierLine: "Rafa: 1 entrega",
    },
    {
      name: "a route without courier says so",
      route: makeRoute({
        id: "r",
        status: "PENDING",
        courierName: "Sem motoboy",
        hasCourier: false,
        orders: [routeOrder({ id: "a" }), routeOrder({ id: "b" })],
      }),
      courierLine: "Sem motoboy: 2 entregas",
    },
  ])("$name", ({ route, courierLine }) => {
    expect(forceDispatchNoticeContent(route).courierLine).toBe(courierLine);
  });

  it("lists pending cancellations and what the courier collects, with details", () => {
    const route = makeRoute({
      id: "r",
      status: "ASSIGNED",
      orders: [
        routeOrder({
          id: "a",
          displayId: "12",
          cancellationRequestedAt: "2026-03-10T15:05:00.000Z",
          amountToCollect: 40,
          paymentMethod: "CREDIT",
        }),
        routeOrder({
          id: "b",
          displayId: "13",
          amountToCollect: 30,
          paymentMethod: "CASH",
          changeFor: 50,
        }),
      ],
    });
    const content = forceDispatchNoticeContent(route);
    expect(content.cancellationLines).toEqual(["#12 — cancelamento solicitado"]);
    expect(content.collectionLines.map((line) => [line.text, line.detail])).toEqual([
      ["Leve a máquina de cartão · 1 no cartão", null],
      ["Troco: leve R$\u00a020,00", "#13 R$\u00a020,00"],
    ]);
  });

  it("asks with exceptional risk and the fixed texts", () => {
    const options = forceDispatchConfirm(makeRoute({ id: "r", status: "ASSIGNED" }));
    expect(options).toMatchObject({
      title: "Forçar despacho?",
      message: "Use somente se o motoboy não conseguir despachar a rota pelo app.",
      confirmLabel: "Forçar despacho",
      risk: "exceptional",
    });
  });
});
