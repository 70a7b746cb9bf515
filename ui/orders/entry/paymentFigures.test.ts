import { describe, expect, it } from "vitest";
import { NBSP } from "../money/formatMoney";
import { changeSummary, paymentFigures } from "./paymentFigures";

const money = (text: string) => text.replace(" ", NBSP);

describe("paymentFigures", () => {
  it.each([
    ["CASH", "42,00", "50,00", { total: 42, changeFor: 50, change: 8, changeTooSmall: false }],
    ["CASH", "42,00", "42,00", { total: 42, changeFor: 42, change: 0, changeTooSmall: true }],
    ["CASH", "42,00", "", { total: 42, changeFor: null, change: null, changeTooSmall: false }],
    // Cents, not floating point: 0,30 − 0,10 is exactly 0,20.
    ["CASH", "0,10", "0,30", { total: 0.1, changeFor: 0.3, change: 0.2, changeTooSmall: false }],
    ["CREDIT", "42,00", "10,00", { total: 42, changeFor: 10, change: -32, changeTooSmall: false }],
  ] as const)("%s %s paid with %j", (payment, totalText, changeForText, expected) => {
    expect(paymentFigures({ payment, totalText, changeForText })).toEqual(expected);
  });
});

describe("changeSummary", () => {
  it("lists the breakdown when the note covers the order", () => {
    expect(changeSummary({ payment: "CASH", totalText: "42,00", changeForText: "50,00" })).toEqual({
      kind: "rows",
      rows: [
        { label: "Troco para", value: money("R$ 50,00") },
        { label: "Valor total", value: money("R$ 42,00") },
        { label: "Troco", value: money("R$ 8,00") },
      ],
    });
  });

  it.each([
    [
      "equal to the total",
      "42,00",
      { total: money("R$ 42,00"), change: money("R$ 0,00"), tooSmall: true },
    ],
    [
      "below the total",
      "40,00",
      { total: money("R$ 42,00"), change: `-${money("R$ 2,00")}`, tooSmall: true },
    ],
  ])("marks a change-for %s as too small", (_case, changeForText, expected) => {
    expect(changeSummary({ payment: "CASH", totalText: "42,00", changeForText })).toEqual({
      kind: "line",
      ...expected,
    });
  });

  it("shows the plain pair for a zero total (nothing to break down)", () => {
    expect(changeSummary({ payment: "CASH", totalText: "0", changeForText: "10" })).toEqual({
      kind: "line",
      total: money("R$ 0,00"),
      change: money("R$ 10,00"),
      tooSmall: false,
    });
  });

  it.each([
    ["cash without change-for", "CASH", "42,00", ""],
    ["cash with a change-for that is not money", "CASH", "42,00", "abc"],
    ["cash without total", "CASH", "", "50,00"],
    ["card", "CREDIT", "42,00", "50,00"],
    ["pix", "PIX", "42,00", "50,00"],
    ["paid online", "PAID", "42,00", "50,00"],
  ] as const)("shows nothing for %s", (_case, payment, totalText, changeForText) => {
    expect(changeSummary({ payment, totalText, changeForText })).toBeNull();
  });
});
