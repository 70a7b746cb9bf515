import { describe, expect, it } from "vitest";
import { fulfillmentLabel, orderStatusLabel, problemReasonLabel, routeStatusLabel } from "./labels";
import { makeOrder } from "./orderFixture";
import {
  isWaitingIfoodConfirmation,
  missingDeliveryCode,
  showsCancellationRequest,
  takesPartInDispatch,
} from "./predicates";

const AT = "2026-03-10T15:05:00.000Z";

describe("waiting for iFood confirmation and taking part in dispatch", () => {
  it.each([
    ["a manual order", {}, false, true],
    [
      "an unconfirmed pending iFood order",
      { source: "IFOOD", ifoodConfirmedAt: null },
      true,
      false,
    ],
    ["a confirmed iFood order", { source: "IFOOD", ifoodConfirmedAt: AT }, false, true],
    [
      "an unconfirmed iFood order already in a route",
      { source: "IFOOD", status: "ASSIGNED", ifoodConfirmedAt: null },
      false,
      true,
    ],
    ["a pickup", { fulfillment: "PICKUP" }, false, false],
    [
      "an iFood delivery",
      { source: "IFOOD", fulfillment: "IFOOD_DELIVERY", ifoodConfirmedAt: AT },
      false,
      false,
    ],
  ] as const)("%s", (_case, fields, waiting, takesPart) => {
    const order = makeOrder({ id: "o", ...fields });
    expect(isWaitingIfoodConfirmation(order)).toBe(waiting);
    expect(takesPartInDispatch(order)).toBe(takesPart);
  });
});

describe("cancellation request and missing code", () => {
  it.each([
    ["PENDING", AT, true],
    ["DISPATCHED", AT, true],
    ["CANCELLED", AT, false],
    ["PENDING", null, false],
  ] as const)(
    "a %s order with request %s shows it: %s",
    (status, cancellationRequestedAt, shown) => {
      expect(
        showsCancellationRequest(makeOrder({ id: "o", status, cancellationRequestedAt })),
      ).toBe(shown);
    },
  );

  it.each([
    [true, "DELIVERED", null, true],
    [true, "DELIVERED", AT, false],
    [true, "DISPATCHED", null, false],
    [false, "DELIVERED", null, false],
  ] as const)(
    "requiresCode %s, %s, verified %s → Sem código %s",
    (requiresCode, status, verified, flagged) => {
      const order = makeOrder({ id: "o", requiresCode, status, deliveryCodeVerifiedAt: verified });
      expect(missingDeliveryCode(order)).toBe(flagged);
    },
  );
});

describe("labels", () => {
  it("names every order status, route status and fulfillment", () => {
    expect(
      (["PENDING", "ASSIGNED", "DISPATCHED", "DELIVERED", "CANCELLED"] as const).map(
        orderStatusLabel,
      ),
    ).toEqual(["Em preparo", "Em preparo", "Despachado", "Entregue", "Cancelado"]);
    expect(
      (["PENDING", "ASSIGNED", "DISPATCHED", "COMPLETED", "CANCELLED"] as const).map(
        routeStatusLabel,
      ),
    ).toEqual(["Montada, sem motoboy", "Aguardando despacho", "Em rota", "Concluída", "Desfeita"]);
    expect((["OWN_DELIVERY", "PICKUP", "IFOOD_DELIVERY"] as const).map(fulfillmentLabel)).toEqual([
      "Entrega própria",
      "Retirada",
      "Entrega pelo iFood",
    ]);
  });

  it.each([
    ["CUSTOMER_NOT_FOUND", "Cliente não encontrado"],
    ["PAYMENT", "Problema com o pagamento"],
    ["DELIVERY_CODE", "Cliente não sabe o código"],
    ["OTHER", "Outro"],
    [undefined, "Outro"],
    ["RAIN", "Outro"],
  ])("reason %s reads %s", (reason, label) => {
    expect(problemReasonLabel(reason)).toBe(label);
  });
});
