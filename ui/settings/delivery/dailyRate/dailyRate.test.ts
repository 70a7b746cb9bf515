import { describe, expect, it } from "vitest";
import {
  DAILY_RATE_UNREADABLE_TEXT,
  dailyRateChanged,
  dailyRateFromAnswer,
  dailyRateText,
  readDailyRate,
} from "./dailyRate";

describe("reading the default daily rate", () => {
  it.each([
    ["", null],
    ["   ", null],
    ["35,00", 35],
    ["1.234,5", 1234.5],
    ["0,00", 0],
  ])("%j reads %s", (text, rate) => {
    expect(readDailyRate(text)).toEqual({ ok: true, rate });
  });

  it.each(["abc", "-5,00", "3,456"])("%j asks for a rate or nothing", (text) => {
    expect(readDailyRate(text)).toEqual({ ok: false, message: DAILY_RATE_UNREADABLE_TEXT });
  });
});

describe("whether the text changes the saved rate", () => {
  it.each([
    { text: "35,00", saved: 35, changed: false },
    { text: "35", saved: 35, changed: false },
    { text: "35,01", saved: 35, changed: true },
    { text: "", saved: null, changed: false },
    { text: " ", saved: null, changed: false },
    { text: "", saved: 35, changed: true },
    { text: "0,00", saved: null, changed: true },
    { text: "abc", saved: null, changed: true },
  ])("$text against $saved: $changed", ({ text, saved, changed }) => {
    expect(dailyRateChanged(text, saved)).toBe(changed);
  });
});

describe("the rate after a save", () => {
  it.each([
    { answered: undefined, sent: 35, saved: 35 },
    { answered: null, sent: 35, saved: null },
    { answered: 40, sent: 35, saved: 40 },
    { answered: "40.50", sent: 35, saved: 40.5 },
    { answered: undefined, sent: null, saved: null },
  ])("answer $answered after sending $sent: $saved", ({ answered, sent, saved }) => {
    expect(dailyRateFromAnswer(answered, sent)).toBe(saved);
  });

  it("writes the saved rate back as a money text, empty for none", () => {
    expect([dailyRateText(35), dailyRateText(1234.5), dailyRateText(null)]).toEqual([
      "35,00",
      "1.234,50",
      "",
    ]);
  });
});
