import { describe, expect, it } from "vitest";
import { RecordFormatError } from "../../dispatch/records/readFields";
import {
  anyRateMissing,
  normalizeDailyRateRows,
  prefilledRateText,
  rateRowDetail,
  readShiftDailyRates,
  type DailyRateRow,
} from "./shiftDailyRates";

const NBSP = "\u00a0";
const row = (extra: Partial<DailyRateRow>): DailyRateRow => ({
  motoboyId: "a",
  name: "Ana",
  dailyRate: null,
  storeDefaultDailyRate: null,
  ...extra,
});

describe("daily-rate rows", () => {
  it("reads numbers and numeric texts and refuses what it cannot use", () => {
    expect(
      normalizeDailyRateRows([
        { motoboyId: "a", name: "Ana", dailyRate: "55.5", storeDefaultDailyRate: 50 },
        { motoboyId: "b", name: "Bia", dailyRate: null },
      ]),
    ).toEqual([
      row({ dailyRate: 55.5, storeDefaultDailyRate: 50 }),
      row({ motoboyId: "b", name: "Bia" }),
    ]);
    expect(() => normalizeDailyRateRows({})).toThrow(RecordFormatError);
    expect(() => normalizeDailyRateRows([{ name: "Sem id" }])).toThrow(RecordFormatError);
  });

  it.each([
    {
      given: row({ dailyRate: 40, storeDefaultDailyRate: 50 }),
      text: "40,00",
      detail: `Padrão da loja: R$${NBSP}50,00`,
    },
    {
      given: row({ storeDefaultDailyRate: 50 }),
      text: "50,00",
      detail: `Sem diária · Padrão da loja: R$${NBSP}50,00`,
    },
    { given: row({}), text: "", detail: "Sem diária" },
    { given: row({ dailyRate: 0 }), text: "0,00", detail: null },
  ])("prefills $text, detail $detail", ({ given, text, detail }) => {
    expect(prefilledRateText(given)).toBe(text);
    expect(rateRowDetail(given)).toBe(detail);
  });

  it("asks only when some rate was never given", () => {
    expect(anyRateMissing([row({ dailyRate: 0 }), row({ dailyRate: 10 })])).toBe(false);
    expect(anyRateMissing([row({ dailyRate: 0 }), row({})])).toBe(true);
  });
});

describe("readShiftDailyRates", () => {
  const rows = [
    row({}),
    row({ motoboyId: "b", name: "Bia" }),
    row({ motoboyId: "c", name: "Caio" }),
  ];

  it("reads every rate in order", () => {
    expect(readShiftDailyRates(rows, ["0", "55,50", "1.000,00"])).toEqual({
      kind: "ok",
      rates: [
        { motoboyId: "a", dailyRate: 0 },
        { motoboyId: "b", dailyRate: 55.5 },
        { motoboyId: "c", dailyRate: 1000 },
      ],
    });
  });

  it("stops at the first text that is not money", () => {
    expect(readShiftDailyRates(rows, ["10", "", "x"])).toEqual({
      kind: "refused",
      error: "Informe a diária de Bia (0, se não houver).",
    });
  });
});
