import { describe, expect, it } from "vitest";
import { routeOrder } from "../testing/routeFixture";
import { unitPills } from "./unitPills";

describe("unitPills", () => {
  const order = routeOrder({
    id: "a",
    hasDrink: true,
    cancellationRequestedAt: "2026-03-10T15:00:00.000Z",
    dispatchedByGestor: true,
  });

  it.each([
    [{ next: true, withGestor: false }, ["Próxima", "Bebida", "Cancelamento solicitado"]],
    [
      { next: false, withGestor: true },
      ["Bebida", "Cancelamento solicitado", "Despachado pelo Gestor"],
    ],
  ])("with %o shows %o", (options, texts) => {
    expect(unitPills(order, options).map((pill) => pill.text)).toEqual(texts);
  });

  it("drops the cancellation request of a cancelled order", () => {
    const cancelled = { ...order, status: "CANCELLED" as const, hasDrink: false };
    expect(unitPills(cancelled, { next: false, withGestor: false })).toEqual([]);
  });
});
