import { describe, expect, it } from "vitest";
import { dailyRateLine, parseDailyRate, rateText } from "./dailyRateRules";
import { normalizeSuggestion, suggestionPrefill } from "./dailyRateSuggestion";

const NBSP = "\u00a0";

describe("parseDailyRate", () => {
  it.each([
    ["0", 0],
    ["0,00", 0],
    ["10.000,00", 10000],
    ["10000", 10000],
    ["55,5", 55.5],
    ["R$ 80,00", 80],
    ["10.000,01", null],
    ["", null],
    ["   ", null],
    ["-5", null],
    ["cinquenta", null],
  ])("%j → %j", (text, rate) => {
    expect(parseDailyRate(text)).toBe(rate);
  });
});

describe("rate texts", () => {
  it.each([
    [undefined, null, ""],
    [null, "Sem diária", ""],
    [0, `Diária R$${NBSP}0,00`, "0,00"],
    [1250.5, `Diária R$${NBSP}1.250,50`, "1.250,50"],
  ])("%j: line %j, field %j", (rate, line, field) => {
    expect(dailyRateLine(rate)).toBe(line);
    expect(rateText(rate)).toBe(field);
  });
});

describe("daily-rate suggestion", () => {
  it.each([
    [
      { dailyRate: 55, source: "last" },
      { dailyRate: 55, source: "last" },
    ],
    [
      { dailyRate: null, source: "none" },
      { dailyRate: null, source: "none" },
    ],
    [{ source: "store_default" }, { dailyRate: null, source: "store_default" }],
    [{ dailyRate: 40, source: "other" }, null],
    [{ dailyRate: -1, source: "last" }, null],
    [{ dailyRate: "55", source: "last" }, null],
    [{ dailyRate: Number.NaN, source: "last" }, null],
    [[], null],
    [null, null],
  ])("reply %j reads %j", (reply, suggestion) => {
    expect(normalizeSuggestion(reply)).toEqual(suggestion);
  });

  it.each([
    {
      suggestion: { dailyRate: 55, source: "last" as const },
      text: "55,00",
      hint: `Última diária deste motoboy: R$${NBSP}55,00`,
    },
    {
      suggestion: { dailyRate: 50, source: "store_default" as const },
      text: "50,00",
      hint: `Padrão da loja: R$${NBSP}50,00`,
    },
    { suggestion: { dailyRate: 40, source: "none" as const }, text: "", hint: null },
    { suggestion: { dailyRate: null, source: "last" as const }, text: "", hint: null },
    { suggestion: null, text: "", hint: null },
  ])("$suggestion fills $text", ({ suggestion, text, hint }) => {
    expect(suggestionPrefill(suggestion)).toEqual({ text, hint });
  });
});
