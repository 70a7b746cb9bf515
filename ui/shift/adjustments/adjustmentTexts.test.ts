import { describe, expect, it } from "vitest";
import type { Adjustment } from "./adjustment";
import { courierAdjustments } from "./adjustment";
import {
  adjustmentLine,
  adjustmentsTotal,
  amountTone,
  cutNote,
  noteCounter,
  readAdjustmentForm,
  whenAndWho,
} from "./adjustmentTexts";

const NBSP = "\u00a0";
const MINUS = "\u2212";

const adjustment = (amount: number, extra: Partial<Adjustment> = {}): Adjustment => ({
  id: `a${amount}`,
  motoboyId: "m1",
  amount,
  note: "gorjeta",
  createdAt: new Date(2024, 4, 1, 20, 5).toISOString(),
  createdByName: null,
  ...extra,
});

describe("courierAdjustments", () => {
  it("keeps this courier's usable entries in the order received", () => {
    const reply = [
      {
        id: "a",
        motoboyId: "m1",
        amount: 10,
        note: "gorjeta",
        createdAt: "x",
        createdByName: "Ana",
      },
      { id: "b", motoboyId: "m2", amount: 3, note: "outro" },
      { id: "c", motoboyId: "m1", amount: "-2.50", note: "vale", createdByName: " " },
      { id: "d", motoboyId: "m1", amount: "dez" },
      { motoboyId: "m1", amount: 1 },
      null,
    ];
    expect(courierAdjustments(reply, "m1")).toEqual([
      {
        id: "a",
        motoboyId: "m1",
        amount: 10,
        note: "gorjeta",
        createdAt: "x",
        createdByName: "Ana",
      },
      { id: "c", motoboyId: "m1", amount: -2.5, note: "vale", createdAt: "", createdByName: null },
    ]);
  });

  it("reads a reply that is not a list as empty", () => {
    expect(courierAdjustments({ items: [] }, "m1")).toEqual([]);
  });
});

describe("adjustmentsTotal", () => {
  it.each([
    { amounts: [10, -2.5], text: `+ R$${NBSP}7,50`, tone: "success" },
    { amounts: [], text: `R$${NBSP}0,00`, tone: "muted" },
    { amounts: [5, -5], text: `R$${NBSP}0,00`, tone: "muted" },
    { amounts: [-10, 2.5], text: `${MINUS} R$${NBSP}7,50`, tone: "danger" },
    { amounts: [0.1, 0.2], text: `+ R$${NBSP}0,30`, tone: "success" },
  ])("$amounts → $text ($tone)", ({ amounts, text, tone }) => {
    expect(adjustmentsTotal(amounts.map((amount) => adjustment(amount)))).toEqual({ text, tone });
  });
});

describe("row texts", () => {
  it("writes the signed amount with its reason, and when and by whom", () => {
    expect(adjustmentLine(adjustment(-2.5, { note: "vale" }))).toBe(
      `${MINUS} R$${NBSP}2,50 · vale`,
    );
    expect(amountTone(-2.5)).toBe("danger");
    expect(amountTone(2.5)).toBe("success");
    expect(whenAndWho(adjustment(1))).toBe("às 20:05");
    expect(whenAndWho(adjustment(1, { createdByName: "Ana" }))).toBe("às 20:05 · lançado por Ana");
  });

  it("cuts the reason to 80 characters and counts them", () => {
    expect(cutNote("x".repeat(81))).toBe("x".repeat(80));
    expect(cutNote("gelo")).toBe("gelo");
    expect(noteCounter("gelo")).toBe("4/80");
    // A character outside the basic plane counts once, as the service counts it.
    expect(noteCounter("🛵".repeat(80))).toBe("80/80");
    expect(cutNote("🛵".repeat(81))).toBe("🛵".repeat(80));
  });
});

describe("readAdjustmentForm", () => {
  it.each([
    {
      value: "2,50",
      note: " vale ",
      sign: -1 as const,
      reading: { kind: "ok", amount: -2.5, note: "vale" },
    },
    {
      value: "10,00",
      note: "gorjeta",
      sign: 1 as const,
      reading: { kind: "ok", amount: 10, note: "gorjeta" },
    },
    {
      value: "0,00",
      note: "vale",
      sign: 1 as const,
      reading: { kind: "refused", error: "Informe o valor (ex.: 2,50)." },
    },
    {
      value: "",
      note: "vale",
      sign: 1 as const,
      reading: { kind: "refused", error: "Informe o valor (ex.: 2,50)." },
    },
    {
      value: "2,50",
      note: "   ",
      sign: 1 as const,
      reading: { kind: "refused", error: "Informe o motivo." },
    },
  ])("$value / $note / $sign", ({ value, note, sign, reading }) => {
    expect(readAdjustmentForm(value, note, sign)).toEqual(reading);
  });
});
