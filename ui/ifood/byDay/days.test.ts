import { describe, expect, it } from "vitest";
import { addDays, dayLabel, isBeforeToday, pickedDay, todayOf } from "./days";

describe("days of the iFood tab", () => {
  it.each([
    ["2025-03-01", -1, "2025-02-28"],
    ["2024-03-01", -1, "2024-02-29"],
    ["2024-12-31", 1, "2025-01-01"],
    ["2025-01-01", -1, "2024-12-31"],
    ["2025-10-12", 1, "2025-10-13"],
  ])("%s %i day is %s", (day, delta, next) => {
    expect(addDays(day, delta)).toBe(next);
  });

  it("names today and writes other days in full", () => {
    expect(dayLabel("2025-03-10", "2025-03-10")).toBe("Hoje");
    expect(dayLabel("2025-03-09", "2025-03-10")).toBe("09/03/2025");
    expect(todayOf(new Date(2025, 2, 10, 23, 59))).toBe("2025-03-10");
    expect(isBeforeToday("2025-03-09", "2025-03-10")).toBe(true);
    expect(isBeforeToday("2025-03-10", "2025-03-10")).toBe(false);
  });

  it.each([
    ["2025-03-01", "2025-03-01"],
    ["2025-03-10", "2025-03-10"],
    ["2025-03-11", null],
    ["", null],
    ["2025-02-30", null],
    ["10/03/2025", null],
  ])("picking %j gives %j", (value, day) => {
    expect(pickedDay(value, "2025-03-10")).toBe(day);
  });
});
