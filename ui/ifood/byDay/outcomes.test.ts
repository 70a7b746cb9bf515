import { describe, expect, it } from "vitest";
import { RecordFormatError } from "../../dispatch/records/readFields";
import { rawIfoodSummary } from "../../shift/report/testing/reportFixtures";
import { normalizeDaySummary, type DayOrder, type IfoodDaySummary } from "./daySummary";
import {
  deliveredTotal,
  notDispatched,
  notDispatchedSentence,
  orderReference,
  ordersFooter,
  visibleOutcomes,
} from "./outcomes";

const recorded = normalizeDaySummary(rawIfoodSummary) as IfoodDaySummary;

function summaryWith(byOutcome: Partial<IfoodDaySummary["byOutcome"]>): IfoodDaySummary {
  return {
    received: 0,
    byOutcome: {
      DELIVERED: 0,
      DISPATCHED_BY_GESTOR: 0,
      CANCELLED: 0,
      EXPIRED: 0,
      OPEN: 0,
      DISCARDED: 0,
      CONCLUDED_IN_IFOOD: 0,
      PICKED_UP: 0,
      ...byOutcome,
    },
    byStore: [],
    orders: [],
  };
}

const order = (displayId: string | null, outcome: DayOrder["outcome"]): DayOrder => ({
  displayId,
  receivedAt: "2025-01-31T21:00:00Z",
  storeName: null,
  fulfillment: "OWN_DELIVERY",
  outcome,
});

describe("the recorded day", () => {
  it("reads the service's summary: counts, stores and orders in arrival order", () => {
    expect(recorded.received).toBe(6);
    expect(recorded.orders.map((entry) => [orderReference(entry), entry.outcome])).toEqual([
      ["#12", "DISCARDED"],
      ["Pedido sem número", "OPEN"],
      ["#4821", "DELIVERED"],
      ["#4822", "PICKED_UP"],
      ["#4823", "CANCELLED"],
      ["#4824", "CONCLUDED_IN_IFOOD"],
    ]);
    expect(recorded.byStore.map((row) => [row.storeName, row.received])).toEqual([
      ["Pizzaria Boa Centro", 2],
      ["Pizzaria Boa Vila", 2],
      [null, 2],
    ]);
    // Delivered by the couriers, picked up at the counter and concluded in iFood.
    expect(deliveredTotal(recorded)).toBe(3);
    expect(notDispatchedSentence(notDispatched(recorded.orders))).toBe(
      "1 pedido recebido com o turno fechado não foi despachado: #12.",
    );
    expect(visibleOutcomes(recorded).map((outcome) => outcome.tile)).toEqual([
      "Entregues",
      "Despachados pelo Gestor",
      "Cancelados",
      "Expirados na espera",
      "Em aberto",
      "Descartados",
      "Concluídos no iFood",
      "Retirados pelo cliente",
    ]);
  });

  it("has no summary for an empty answer and refuses one it cannot read", () => {
    expect(normalizeDaySummary([])).toBeNull();
    expect(() => normalizeDaySummary({})).toThrow(RecordFormatError);
    expect(() =>
      normalizeDaySummary([{ received: 1, orders: [{ receivedAt: "x", outcome: "LOST" }] }]),
    ).toThrow(RecordFormatError);
  });
});

describe("day figures", () => {
  it("counts delivered, picked up, concluded in iFood and sent by the Gestor as delivered", () => {
    expect(deliveredTotal(summaryWith({ DELIVERED: 5, PICKED_UP: 2, CONCLUDED_IN_IFOOD: 1 }))).toBe(
      8,
    );
    expect(deliveredTotal(summaryWith({ DISPATCHED_BY_GESTOR: 3, CANCELLED: 4, OPEN: 1 }))).toBe(3);
  });

  it("shows the five main outcome tiles always and the other three only above zero", () => {
    expect(visibleOutcomes(summaryWith({})).map((outcome) => outcome.key)).toEqual([
      "DELIVERED",
      "DISPATCHED_BY_GESTOR",
      "CANCELLED",
      "EXPIRED",
      "OPEN",
    ]);
    expect(visibleOutcomes(summaryWith({ PICKED_UP: 1 })).map((outcome) => outcome.key)).toContain(
      "PICKED_UP",
    );
  });

  it.each([
    [
      [
        order("12", "EXPIRED"),
        order("13", "DELIVERED"),
        order("15", "EXPIRED"),
        order(null, "DISCARDED"),
      ],
      "3 pedidos recebidos com o turno fechado não foram despachados: #12, #15 e pedido sem número.",
    ],
    [
      [order("12", "EXPIRED"), order("  ", "DISCARDED")],
      "2 pedidos recebidos com o turno fechado não foram despachados: #12 e pedido sem número.",
    ],
    [
      [order(null, "DISCARDED")],
      "1 pedido recebido com o turno fechado não foi despachado: pedido sem número.",
    ],
    [[order("9", "OPEN"), order("10", "CANCELLED")], null],
  ])("not dispatched: %#", (orders, sentence) => {
    expect(notDispatchedSentence(notDispatched(orders))).toBe(sentence);
  });

  it.each([
    [1, "1 pedido na ordem de chegada ao sistema."],
    [6, "6 pedidos na ordem de chegada ao sistema."],
  ])("footer for %i", (count, text) => {
    expect(ordersFooter(count)).toBe(text);
  });
});
