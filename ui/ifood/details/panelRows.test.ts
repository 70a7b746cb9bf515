import { describe, expect, it } from "vitest";
import { orderView } from "../orders/testing/ifoodFixtures";
import { formatShortDateTime } from "./detailsFormat";
import {
  addressRows,
  customerRows,
  headerTitle,
  historyRows,
  panelFooter,
  routeRows,
  timeRows,
} from "./panelRows";

const at = (hours: number, minutes: number) => new Date(2026, 2, 10, hours, minutes).toISOString();

describe("panel rows", () => {
  it("joins the street and number and leaves out blank rows", () => {
    const order = orderView({
      id: "o1",
      streetName: "Rua Quatro de Março",
      streetNumber: " ",
      postalCode: "12020-000",
      complement: "",
      reference: null,
    });
    expect(addressRows(order)).toEqual([
      { label: "Rua", value: "Rua Quatro de Março" },
      { label: "Bairro", value: "Centro" },
      { label: "CEP", value: "12020-000", mono: true },
    ]);
  });

  it("has no customer rows once the data is erased", () => {
    expect(
      customerRows(orderView({ id: "o1", customerName: null, customerPhone: null })),
    ).toBeNull();
    expect(customerRows(orderView({ id: "o1", customerName: "Ana", customerPhone: null }))).toEqual(
      [{ label: "Nome", value: "Ana" }],
    );
  });

  it.each([
    [
      "delivered with its own time",
      { status: "DELIVERED", deliveredAt: at(20, 5), completedAt: at(20, 30) },
      "10/03, 20:05",
    ],
    [
      "delivered without a time, route ended",
      { status: "DELIVERED", completedAt: at(20, 30) },
      "10/03, 20:30 (fim da rota)",
    ],
    ["dispatched, route ended", { status: "DISPATCHED", completedAt: at(20, 30) }, undefined],
  ] as const)("'Entregue' for %s", (_name, fields, value) => {
    const row = timeRows(orderView({ id: "o1", ...fields })).find(
      (entry) => entry.label === "Entregue",
    );
    expect(row?.value).toBe(value);
  });

  it("lists the times in the panel's order", () => {
    const order = orderView({
      id: "o1",
      orderPlacedAt: at(19, 0),
      createdAt: at(19, 1),
      deliveryDueAt: at(19, 50),
      ifoodReadyAt: at(19, 20),
      dispatchedAt: at(19, 25),
    });
    expect(timeRows(order).map((row) => row.label)).toEqual([
      "Feito no iFood",
      "Recebido aqui",
      "Prazo",
      "Pronto avisado",
      "Despachado",
    ]);
  });

  it("shows route facts only when a route or courier is known", () => {
    expect(routeRows(orderView({ id: "o1" }))).toBeNull();
    expect(routeRows(orderView({ id: "o1", routeStatus: "ASSIGNED", motoboyName: "Ana" }))).toEqual(
      [
        { label: "Motoboy", value: "Ana" },
        { label: "Rota", value: "Aguardando despacho" },
      ],
    );
  });

  it("tells the order's history, with the code rows only when a code is involved", () => {
    const plain = orderView({ id: "o1", ifoodConfirmedAt: null });
    expect(historyRows(plain)).toEqual([
      { label: "Exige código de entrega", value: "Não" },
      { label: "Confirmado no iFood", value: "Ainda não confirmado" },
    ]);
    const coded = orderView({ id: "o1", requiresCode: true, cancellationRequestedAt: at(19, 40) });
    expect(historyRows(coded)).toEqual([
      { label: "Exige código de entrega", value: "Sim" },
      { label: "Confirmado no iFood", value: formatShortDateTime(coded.ifoodConfirmedAt) },
      { label: "Código verificado", value: "Ainda não verificado" },
      { label: "Cancelamento solicitado", value: "10/03, 19:40" },
    ]);
  });

  it("titles an order without number 'Pedido'", () => {
    expect(headerTitle({ displayId: "4821" })).toBe("#4821");
    expect(headerTitle({ displayId: null })).toBe("Pedido");
  });
});

describe("panelFooter", () => {
  it.each([
    [
      { status: "PENDING", cancellationRequestedAt: null, openDispute: false },
      true,
      { kind: "button", disabled: false },
    ],
    [
      { status: "PENDING", cancellationRequestedAt: null, openDispute: false },
      false,
      { kind: "button", disabled: true },
    ],
    [
      { status: "CANCELLED", cancellationRequestedAt: "x", openDispute: true },
      true,
      { kind: "text", text: "Pedido cancelado pelo iFood." },
    ],
    [
      { status: "DISPATCHED", cancellationRequestedAt: "x", openDispute: true },
      true,
      { kind: "text", text: "Negociação aberta. Responda pelo Gestor de Pedidos." },
    ],
    [
      { status: "DISPATCHED", cancellationRequestedAt: "x", openDispute: false },
      true,
      { kind: "text", text: "Cancelamento já solicitado — aguardando o iFood." },
    ],
  ] as const)("%o connected=%s", (order, connected, footer) => {
    expect(panelFooter(order, connected)).toEqual(footer);
  });
});
