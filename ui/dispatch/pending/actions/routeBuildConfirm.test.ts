import { describe, expect, it } from "vitest";
import { makeOrder } from "../testing/orderFixture";
import { cancellationRequestConfirm, cancellationRequestLines } from "./routeBuildConfirm";

const requested = "2025-03-01T15:10:00.000Z";

describe("cancellationRequestLines", () => {
  it("names every order whose cancellation is under review, not cancelled ones", () => {
    const orders = [
      makeOrder({ id: "a", displayId: "12", cancellationRequestedAt: requested }),
      makeOrder({ id: "b", displayId: "13" }),
      makeOrder({ id: "c", displayId: null, cancellationRequestedAt: requested }),
      makeOrder({ id: "d", status: "CANCELLED", cancellationRequestedAt: requested }),
    ];
    expect(cancellationRequestLines(orders)).toEqual([
      "#12 — cancelamento solicitado",
      "Pedido sem número — cancelamento solicitado",
    ]);
  });

  it("asks nothing when no order has a request", () => {
    expect(cancellationRequestConfirm([makeOrder({ id: "a" })])).toBeNull();
    expect(
      cancellationRequestConfirm([makeOrder({ id: "a", cancellationRequestedAt: requested })])
        ?.title,
    ).toBe("Montar rota com pedido de cancelamento?");
  });
});
