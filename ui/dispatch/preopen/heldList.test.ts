import { describe, expect, it } from "vitest";
import type { HeldOrder } from "../held/heldOrder";
import { normalizeHeldOrders } from "../held/heldOrder";
import { heldExplanation, heldTypeCell } from "./heldList";

const [base] = normalizeHeldOrders([{ id: "h", receivedAt: "2025-03-01T10:00:00Z" }]);
const held = (overrides: Partial<HeldOrder>): HeldOrder => {
  if (base === undefined) throw new Error("fixture");
  return { ...base, ...overrides };
};
const time = () => "20:30";

describe("held list", () => {
  it.each<[string, Partial<HeldOrder>, { label: string; tone: string; detail: string | null }]>([
    [
      "scheduled pickup",
      { reason: "SCHEDULED", fulfillment: "PICKUP", scheduledDeliveryAt: "x" },
      { label: "Agendado · retirada", tone: "grouped", detail: "Entrega às 20:30" },
    ],
    [
      "scheduled iFood delivery",
      { reason: "SCHEDULED", fulfillment: "IFOOD_DELIVERY" },
      { label: "Agendado · entrega pelo iFood", tone: "grouped", detail: null },
    ],
    [
      "scheduled own delivery",
      { reason: "SCHEDULED" },
      { label: "Agendado", tone: "grouped", detail: null },
    ],
    ["pickup", { fulfillment: "PICKUP" }, { label: "Retirada", tone: "info", detail: null }],
    [
      "iFood delivery",
      { fulfillment: "IFOOD_DELIVERY" },
      { label: "Entrega pelo iFood", tone: "info", detail: null },
    ],
    ["own delivery", {}, { label: "Entrega", tone: "secondary", detail: null }],
  ])("type of %s", (_case, overrides, cell) => {
    expect(heldTypeCell(held(overrides), time)).toEqual(cell);
  });

  it.each<[string, Partial<HeldOrder>[], string]>([
    [
      "both reasons",
      [{ reason: "NO_SHIFT" }, { reason: "SCHEDULED" }],
      "Ao abrir o turno, os pedidos recebidos fora do turno aparecem na janela de decisão, e os agendados entram na hora marcada.",
    ],
    [
      "only outside the shift",
      [{ reason: "NO_SHIFT" }],
      "Ao abrir o turno, estes pedidos aparecem na janela de decisão.",
    ],
    [
      "only scheduled",
      [{ reason: "SCHEDULED" }],
      "Com o turno aberto, os agendados entram na hora marcada.",
    ],
  ])("explanation, %s", (_case, orders, text) => {
    expect(heldExplanation(orders.map(held))).toBe(text);
  });

  it("skips entries without an id and reads absent fields as their defaults", () => {
    const [only, ...rest] = normalizeHeldOrders([
      { displayId: "1" },
      { id: 7, reason: "SCHEDULED", isTest: true },
    ]);
    expect(rest).toEqual([]);
    expect(only).toMatchObject({
      id: "7",
      reason: "SCHEDULED",
      fulfillment: "OWN_DELIVERY",
      isTest: true,
      displayId: null,
    });
  });
});
