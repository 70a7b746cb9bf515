import { describe, expect, it } from "vitest";
import { formatAmount, formatMoney, formatSignedMoney } from "./formatMoney";
import { parseDecimal, parseMoney, parsePositiveMoney, toCents } from "./parseMoney";

describe("parseMoney", () => {
  it.each([
    ["  R$ 7,50 ", 7.5],
    ["r$7,50", 7.5],
    ["R$\u00a07,50", 7.5],
    ["1.234,56", 1234.56],
    ["1234,5", 1234.5],
    ["12,", 12],
    ["1.234", 1234],
    ["1.234.567,8", 1234567.8],
    ["1.23", 1.23],
    ["1234.56", 1234.56],
    ["12.", 12],
    ["0", 0],
    ["1 234,56", 1234.56],
  ])("reads %j as %f", (text, expected) => {
    expect(parseMoney(text)).toBe(expected);
  });

  it.each(["1,234.56", "-5", "R$ -5,00", "", "abc", "1,2,3", "1.2345", "12,345", "1.23.456", ".5"])(
    "refuses %j",
    (text) => {
      expect(parseMoney(text)).toBeNull();
    },
  );

  it("counts only amounts above zero as positive", () => {
    expect([parsePositiveMoney("0,00"), parsePositiveMoney("0,01")]).toEqual([null, 0.01]);
  });
});

describe("parseDecimal", () => {
  it.each([
    ["40", 40],
    [" 2,5 ", 2.5],
    ["2.75", 2.75],
    ["", null],
    ["dez", null],
  ])("reads %j as %s", (text, expected) => {
    expect(parseDecimal(text)).toBe(expected);
  });
});

describe("toCents", () => {
  it.each([
    [null, 0],
    [Number.NaN, 0],
    [Number.POSITIVE_INFINITY, 0],
    [25.5, 2550],
    [0.29, 29],
    [1.005, 101],
    [-12.5, -1250],
  ])("%s reais are %i cents", (reais, cents) => {
    expect(toCents(reais)).toBe(cents);
  });
});

describe("formatting", () => {
  it.each([
    [1234.5, "R$\u00a01.234,50", "1.234,50"],
    [0, "R$\u00a00,00", "0,00"],
    [7.5, "R$\u00a07,50", "7,50"],
    [1234567.891, "R$\u00a01.234.567,89", "1.234.567,89"],
    [-5, "-R$\u00a05,00", "-5,00"],
    [-1234.5, "-R$\u00a01.234,50", "-1.234,50"],
  ])("%f shows as %j and %j", (reais, money, amount) => {
    expect(formatMoney(reais)).toBe(money);
    expect(formatAmount(reais)).toBe(amount);
  });

  it.each([
    [12.5, "+ R$\u00a012,50"],
    [0, "+ R$\u00a00,00"],
    [-12.5, "\u2212 R$\u00a012,50"],
  ])("signs %f as %j", (reais, text) => {
    expect(formatSignedMoney(reais)).toBe(text);
  });

  it("reads back what it formats", () => {
    for (const reais of [0.01, 9.99, 1000, 1234.56, 9999.99]) {
      expect(parseMoney(formatMoney(reais))).toBe(reais);
    }
  });
});
