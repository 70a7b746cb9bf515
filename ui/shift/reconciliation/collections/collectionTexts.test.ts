import { describe, expect, it } from "vitest";
import { money } from "../testing/reconciliationFixtures";
import { collectionEntries } from "./collectionEntries";
import { collectionChip, groupPillText, groupTotalText } from "./collectionTexts";
import type { CollectionOrder } from "./courierCollections";

function order(
  id: string,
  amount: number,
  paymentMethod: string | null,
  extra: Partial<CollectionOrder> = {},
): CollectionOrder {
  return {
    id,
    groupId: null,
    displayId: id,
    label: "Rua Duque de Caxias, 300",
    amount,
    cash: (paymentMethod ?? "").toUpperCase().includes("CASH"),
    paymentMethod,
    changeFor: null,
    collected: false,
    ...extra,
  };
}

describe("group totals", () => {
  it.each([
    [
      "Pix and cash, cash first",
      [order("a", 30, "PIX"), order("b", 20, "CASH")],
      "Dinheiro R$ 20,00 · Pix R$ 30,00",
    ],
    [
      "two cash orders: the sum alone",
      [order("a", 30, "CASH"), order("b", 20.5, "CASH")],
      "R$ 50,50",
    ],
    [
      "card and no method",
      [order("a", 22, null), order("b", 18, "CREDIT")],
      "Cartão R$ 18,00 · Forma não informada R$ 22,00",
    ],
    [
      "a blank method is not informed",
      [order("a", 22, "  "), order("b", 10, "PIX")],
      "Pix R$ 10,00 · Forma não informada R$ 22,00",
    ],
    [
      "every category, summed in cents",
      [
        order("a", 0.1, "DEBIT"),
        order("b", 0.2, "MEAL_VOUCHER"),
        order("c", 5, null),
        order("d", 7, "PIX"),
        order("e", 1, "CASH", { changeFor: 50 }),
      ],
      "Dinheiro R$ 1,00 · Pix R$ 7,00 · Cartão R$ 0,30 · Forma não informada R$ 5,00",
    ],
    [
      "two card methods are one category",
      [order("a", 10, "DEBIT"), order("b", 5, "CREDIT")],
      "R$ 15,00",
    ],
  ])("%s", (_case, orders, text) => {
    expect(groupTotalText(orders)).toBe(money(text));
  });

  it("labels the group by its size", () => {
    expect(groupPillText(3)).toBe("3 pedidos · mesmo endereço");
  });
});

describe("a courier's rows", () => {
  const shape = (orders: CollectionOrder[]) =>
    collectionEntries(orders).map((entry) =>
      entry.kind === "order" ? entry.order.id : entry.orders.map((o) => o.id),
    );

  it("shows a group where its first member stands, with every member of the courier", () => {
    expect(
      shape([
        order("a", 1, "PIX"),
        order("b", 1, "PIX", { groupId: "g" }),
        order("c", 1, "PIX"),
        order("d", 1, "PIX", { groupId: "g" }),
      ]),
    ).toEqual(["a", ["b", "d"], "c"]);
  });

  it("lets an order whose group has no other member here stand alone", () => {
    expect(
      shape([order("a", 1, "PIX", { groupId: "g" }), order("b", 1, "PIX", { groupId: "h" })]),
    ).toEqual(["a", "b"]);
  });
});

describe("an order row's chip", () => {
  it.each([
    [
      "cash with change: the three rows, in cash colours",
      order("a", 42, "CASH", { changeFor: 50 }),
      {
        rows: [
          { label: "Troco para", value: money("R$ 50,00") },
          { label: "Valor total", value: money("R$ 42,00") },
          { label: "Troco", value: money("R$ 8,00") },
        ],
        line: null,
        tone: "success",
      },
    ],
    [
      "cash without change",
      order("a", 20, "CASH"),
      { rows: null, line: money("Dinheiro · Valor total R$ 20,00"), tone: "success" },
    ],
    [
      "Pix",
      order("a", 30, "PIX"),
      { rows: null, line: money("Pix · Valor total R$ 30,00"), tone: "info" },
    ],
    [
      "no method",
      order("a", 22, null),
      { rows: null, line: money("Valor total R$ 22,00"), tone: "info" },
    ],
    [
      "collected: muted",
      order("a", 42, "CASH", { changeFor: 50, collected: true }),
      expect.objectContaining({ tone: "muted" }),
    ],
  ])("%s", (_case, collection, chip) => {
    expect(collectionChip(collection)).toEqual(chip);
  });
});
