import { describe, expect, it } from "vitest";
import {
  benefitTargetLabel,
  formatDocument,
  formatShortDateTime,
  paymentTypeLabel,
  routeStatusValue,
  statusLine,
} from "./detailsFormat";

describe("formatDocument", () => {
  it.each([
    ["123.456.789-01", null, { label: "CPF", value: "123.456.789-01" }],
    ["12345678901", "CPF", { label: "CPF", value: "123.456.789-01" }],
    ["12345678000190", null, { label: "CNPJ", value: "12.345.678/0001-90" }],
    ["12.345.678/0001-90", "CNPJ", { label: "CNPJ", value: "12.345.678/0001-90" }],
    ["AB1234", "idEstrangeiro", { label: "Documento", value: "AB1234 (estrangeiro)" }],
    ["AB1234", "RG", { label: "Documento", value: "AB1234 (RG)" }],
    ["1234", null, { label: "Documento", value: "1234" }],
    [null, "CPF", { label: "Documento", value: null }],
  ])("%j of type %j", (number, type, expected) => {
    expect(formatDocument(number, type)).toEqual(expected);
  });
});

describe("formatShortDateTime", () => {
  it("writes day/month, hour:minute in local time, nothing without a time", () => {
    expect(formatShortDateTime(new Date(2026, 0, 5, 9, 7).toISOString())).toBe("05/01, 09:07");
    expect(formatShortDateTime(null)).toBeNull();
    expect(formatShortDateTime("not a time")).toBeNull();
  });
});

describe("labels", () => {
  it.each([
    ["ONLINE", "Pago online"],
    ["OFFLINE", "Cobrar na entrega"],
    ["VOUCHER", "VOUCHER"],
  ])("payment type %s", (type, label) => {
    expect(paymentTypeLabel(type)).toBe(label);
  });

  it.each([
    ["CART", "No carrinho"],
    ["DELIVERY_FEE", "Na taxa de entrega"],
    ["ITEM", "No item"],
    ["PROGRESSIVE_DISCOUNT_ITEM", "Progressivo no item"],
    ["OTHER_TARGET", "OTHER_TARGET"],
    [null, "Desconto"],
  ])("benefit target %s", (target, label) => {
    expect(benefitTargetLabel(target)).toBe(label);
  });

  it.each([
    ["PENDING", null, "Novo — aguardando confirmação"],
    ["PENDING", "2026-03-10T10:00:00Z", "Em preparo"],
    ["ASSIGNED", null, "Em preparo"],
    ["DISPATCHED", "x", "Despachado"],
    ["DELIVERED", "x", "Entregue"],
    ["CANCELLED", null, "Cancelado"],
  ] as const)("status %s confirmed at %j", (status, ifoodConfirmedAt, line) => {
    expect(statusLine({ status, ifoodConfirmedAt })).toBe(line);
  });

  it.each([
    ["PENDING", "Montada, sem motoboy"],
    ["ASSIGNED", "Aguardando despacho"],
    ["DISPATCHED", "Em rota"],
    ["COMPLETED", "Concluída"],
    ["CANCELLED", "Desfeita"],
    ["PAUSED", "PAUSED"],
    [null, null],
  ])("route status %s", (status, value) => {
    expect(routeStatusValue(status)).toBe(value);
  });
});
