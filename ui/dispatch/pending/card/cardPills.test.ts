import { describe, expect, it } from "vitest";
import { makeOrder } from "../testing/orderFixture";
import { cardPills } from "./cardPills";

describe("cardPills", () => {
  it("shows every pill in the card's order", () => {
    const order = makeOrder({
      id: "o",
      hasDrink: true,
      cancellationRequestedAt: "2025-03-01T15:10:00.000Z",
      returnedFrom: { reason: "PAYMENT", motoboyName: "Rafa", problemId: "p", hasPhoto: false },
      priorityFlag: true,
      dispatchedByGestor: true,
      coordinateSource: "GEOCODED",
      latitude: -23.02,
      longitude: -45.55,
    });
    expect(cardPills(order).map((pill) => [pill.text, pill.detail ?? null])).toEqual([
      ["Bebida", null],
      ["Cancelamento solicitado", null],
      ["2ª tentativa", "Voltou com Rafa: Problema com o pagamento"],
      ["Já despachado", null],
      ["Despachado pelo Gestor", null],
      ["Localização aproximada", "Localização aproximada, obtida pelo endereço."],
    ]);
  });

  it.each([
    { name: "a plain order", order: makeOrder({ id: "o" }), texts: [] },
    {
      name: "a cancelled order",
      order: makeOrder({ id: "o", status: "CANCELLED", hasDrink: true, priorityFlag: true }),
      texts: [],
    },
    {
      name: "a geocoded order without a point",
      order: makeOrder({ id: "o", coordinateSource: "GEOCODED", latitude: -23, longitude: null }),
      texts: [],
    },
    {
      name: "a located point",
      order: makeOrder({ id: "o", coordinateSource: "GPS", latitude: -23, longitude: -45 }),
      texts: [],
    },
  ])("$name shows $texts", ({ order, texts }) => {
    expect(cardPills(order).map((pill) => pill.text)).toEqual(texts);
  });
});
