import { describe, expect, it } from "vitest";
import { normalizeDailyRateMap, rateOf, withRate } from "./dailyRateMap";

describe("normalizeDailyRateMap", () => {
  it("maps null and finite rates and ignores other rows", () => {
    const rates = normalizeDailyRateMap([
      { motoboyId: "a", name: "Ana", dailyRate: 55, storeDefaultDailyRate: 50 },
      { motoboyId: "b", dailyRate: null },
      { motoboyId: "c" },
      { motoboyId: "d", dailyRate: "40" },
      { motoboyId: 7, dailyRate: 30 },
      { dailyRate: 30 },
      "e",
    ]);
    expect(rates).toEqual(
      new Map<string, number | null>([
        ["a", 55],
        ["b", null],
      ]),
    );
  });

  it("is null for a reply that is not a list", () => {
    expect(normalizeDailyRateMap({})).toBeNull();
  });

  it("tells unknown from no rate and sets one rate without touching the others", () => {
    const rates = normalizeDailyRateMap([{ motoboyId: "b", dailyRate: null }]) ?? new Map();
    expect(rateOf(rates, "b")).toBeNull();
    expect(rateOf(rates, "z")).toBeUndefined();
    const changed = withRate(rates, "z", 60);
    expect(rateOf(changed, "z")).toBe(60);
    expect(rateOf(rates, "z")).toBeUndefined();
    expect(rateOf(changed, "b")).toBeNull();
  });
});
