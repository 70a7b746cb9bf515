import { describe, expect, it } from "vitest";
import { makeOrder } from "../../dispatch/records/orderFixture";
import {
  changeBreakdown,
  changeLabel,
  collectText,
  orderPaymentLines,
  orderSourceLabel,
  paymentCategories,
  paymentMethodLabel,
  totalLine,
  type PaymentFields,
} from "./paymentTexts";
import {
  cashReceived,
  routeCollectionChips,
  routeCollectionLines,
  summarizeRouteCollection,
} from "./routeCollection";

const R = (text: string) => text.replace(/ R\$ /g, " R$\u00a0").replace(/^R\$ /, "R$\u00a0");

const pay = (
  amountToCollect: number | null,
  paymentMethod: string | null,
  changeFor: number | null = null,
): PaymentFields => ({
  amountToCollect,
  paymentMethod,
  changeFor,
});

describe("method names and categories", () => {
  it.each([
    [" cash ", "Dinheiro"],
    ["CREDIT", "Crédito"],
    ["debit", "Débito"],
    ["PIX", "Pix"],
    ["MEAL_VOUCHER", "Vale-refeição"],
    ["FOOD_VOUCHER", "Vale-alimentação"],
    ["DIGITAL_WALLET", "Carteira digital"],
    ["  Cheque ", "Cheque"],
  ])("%j is %j", (code, label) => {
    expect(paymentMethodLabel(code)).toBe(label);
  });

  it.each([
    ["CASH,CASH", "Dinheiro"],
    ["PIX,CREDIT", "Pix, Cartão"],
    ["credit, debit ,MEAL_VOUCHER", "Cartão"],
    ["VR, cash", "Cartão, Dinheiro"],
    [" , ", null],
    [null, null],
  ])("%j falls in %j", (method, categories) => {
    expect(paymentCategories(method)).toBe(categories);
  });

  it.each([
    [" ifood ", "iFood"],
    ["MERCHANT", "Loja"],
    ["Balcão", "Balcão"],
  ])("source %j reads %j", (source, label) => {
    expect(orderSourceLabel(source)).toBe(label);
  });
});

describe("what to collect from one order", () => {
  it("shows the three change rows for cash R$ 42,00 paid with R$ 50,00", () => {
    const order = pay(42, "CASH", 50);
    expect(changeBreakdown(order)).toEqual([
      { label: "Troco para", value: R("R$ 50,00") },
      { label: "Valor total", value: R("R$ 42,00") },
      { label: "Troco", value: R("R$ 8,00") },
    ]);
    expect(changeLabel(order)).toBe("Troco");
    expect(collectText(order)).toBe(R("Dinheiro R$ 42,00"));
  });

  it.each([
    ["change for the exact total", pay(42, "CASH", 42)],
    ["no change for", pay(42, "CASH", null)],
    ["change for less than the total", pay(42, "CASH", 40)],
  ])("shows no rows and Sem troco with %s", (_case, order) => {
    expect(changeBreakdown(order)).toBeNull();
    expect(changeLabel(order)).toBe("Sem troco");
  });

  it("compares in cents: 25.50 paid with 25.5 has no change", () => {
    expect(changeBreakdown(pay(25.5, "CASH", 25.499999999))).toBeNull();
  });

  it.each([
    ["nothing to collect (0)", pay(0, "CASH", 50), null, null, null],
    ["nothing to collect (null)", pay(null, "PIX"), null, null, null],
    ["card", pay(30, "CREDIT"), R("Cartão R$ 30,00"), null, R("Cartão · Valor total R$ 30,00")],
    [
      "pix and card",
      pay(30, "PIX,CREDIT"),
      R("Pix, Cartão R$ 30,00"),
      null,
      R("Pix, Cartão · Valor total R$ 30,00"),
    ],
    ["no method", pay(30, null), R("R$ 30,00"), null, R("Valor total R$ 30,00")],
    [
      "cash without change",
      pay(30, "CASH"),
      R("Dinheiro R$ 30,00"),
      "Sem troco",
      R("Dinheiro · Valor total R$ 30,00"),
    ],
  ])("%s", (_case, order, collect, change, total) => {
    expect(collectText(order)).toBe(collect);
    expect(changeLabel(order)).toBe(change);
    expect(totalLine(order)).toBe(total);
  });

  it.each([
    ["paid online", pay(0, "CREDIT"), [{ text: "Já pago online. Não cobrar.", total: false }]],
    [
      "cash with change",
      pay(42, "CASH", 50),
      [
        { text: "Dinheiro", total: false },
        { text: R("Troco para R$ 50,00"), total: false },
        { text: R("Valor total R$ 42,00"), total: true },
        { text: R("Troco R$ 8,00"), total: false },
      ],
    ],
    [
      "cash without change",
      pay(42, "CASH"),
      [
        { text: R("Dinheiro · Valor total R$ 42,00"), total: true },
        { text: "Sem troco", total: false },
      ],
    ],
    ["card", pay(42, "DEBIT"), [{ text: R("Cartão · Valor total R$ 42,00"), total: true }]],
  ])("lists the detail lines of %s", (_case, order, lines) => {
    expect(orderPaymentLines(order)).toEqual(lines);
  });
});

describe("what a courier carries", () => {
  const orders = [
    makeOrder({ id: "a", status: "DISPATCHED", amountToCollect: 20, paymentMethod: "CREDIT" }),
    makeOrder({ id: "b", status: "DISPATCHED", amountToCollect: 35, paymentMethod: "DEBIT" }),
    makeOrder({ id: "c", status: "DELIVERED", amountToCollect: 15, paymentMethod: "PIX" }),
    makeOrder({
      id: "d",
      displayId: "17",
      status: "DISPATCHED",
      amountToCollect: 30,
      paymentMethod: "CASH",
      changeFor: 50,
    }),
  ];

  it("counts two card orders and R$ 20,00 of change for #17, leaving the delivered order out", () => {
    const summary = summarizeRouteCollection(orders);
    expect(summary).toEqual({
      card: 2,
      pix: 0,
      unknown: 0,
      change: 20,
      changeByOrder: [{ displayId: "17", amount: 20 }],
    });
    expect(routeCollectionLines(summary)).toEqual([
      { key: "card", text: "Leve a máquina de cartão · 2 no cartão", detail: null },
      { key: "change", text: R("Troco: leve R$ 20,00"), detail: R("#17 R$ 20,00") },
    ]);
    expect(routeCollectionChips(summary).map((chip) => [chip.key, chip.text])).toEqual([
      ["card", "Máquina"],
      ["change", "Troco"],
    ]);
  });

  it("counts Pix, unknown methods and change without number, skipping cancelled and delivered orders", () => {
    const summary = summarizeRouteCollection([
      makeOrder({ id: "p", status: "ASSIGNED", amountToCollect: 10, paymentMethod: "PIX" }),
      makeOrder({ id: "u", status: "ASSIGNED", amountToCollect: 10, paymentMethod: "  " }),
      makeOrder({ id: "x", status: "CANCELLED", amountToCollect: 10, paymentMethod: "CREDIT" }),
      makeOrder({
        id: "y",
        deliveredAt: "2026-03-10T15:00:00.000Z",
        amountToCollect: 10,
        paymentMethod: "CREDIT",
      }),
      makeOrder({ id: "z", amountToCollect: 0, paymentMethod: "CREDIT" }),
      makeOrder({ id: "n", amountToCollect: 12.3, paymentMethod: "CASH", changeFor: 20 }),
      makeOrder({ id: "m", amountToCollect: 0.1, paymentMethod: "CASH", changeFor: 0.3 }),
    ]);
    expect(summary).toMatchObject({ card: 0, pix: 1, unknown: 1, change: 7.9 });
    expect(routeCollectionLines(summary).map((line) => line.text)).toEqual([
      "Pix na entrega · 1",
      "Forma de pagamento não informada · 1",
      R("Troco: leve R$ 7,90"),
    ]);
    expect(routeCollectionLines(summary)[2]?.detail).toBe(
      R("sem número R$ 7,70 · sem número R$ 0,20"),
    );
  });

  it("sums the cash received: the note when there is change, else the total", () => {
    expect(
      cashReceived([pay(30, "CASH", 50), pay(12.5, "CASH"), pay(40, "CREDIT"), pay(0, "CASH", 10)]),
    ).toBe(62.5);
  });
});
