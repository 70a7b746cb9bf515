import { describe, expect, it } from "vitest";
import { closedShiftsPath, monthLabel, monthOf, sameMonth, shiftMonth } from "./months";

describe("months of the reports page", () => {
  it.each([
    [{ year: 2025, month: 0 }, "janeiro de 2025", "/shift/closed?from=2025-01-01&to=2025-01-31"],
    [{ year: 2024, month: 1 }, "fevereiro de 2024", "/shift/closed?from=2024-02-01&to=2024-02-29"],
    [{ year: 2025, month: 1 }, "fevereiro de 2025", "/shift/closed?from=2025-02-01&to=2025-02-28"],
    [{ year: 2025, month: 2 }, "março de 2025", "/shift/closed?from=2025-03-01&to=2025-03-31"],
    [{ year: 2025, month: 11 }, "dezembro de 2025", "/shift/closed?from=2025-12-01&to=2025-12-31"],
  ])("%j reads %s and asks %s", (month, label, path) => {
    expect(monthLabel(month)).toBe(label);
    expect(closedShiftsPath(month)).toBe(path);
  });

  it("steps across years", () => {
    expect(shiftMonth({ year: 2025, month: 0 }, -1)).toEqual({ year: 2024, month: 11 });
    expect(shiftMonth({ year: 2024, month: 11 }, 1)).toEqual({ year: 2025, month: 0 });
  });

  it("takes the month of a local date, whatever its day", () => {
    const lastMinute = new Date(2025, 0, 31, 23, 59);
    expect(monthOf(lastMinute)).toEqual({ year: 2025, month: 0 });
    expect(sameMonth(monthOf(lastMinute), { year: 2025, month: 0 })).toBe(true);
    expect(sameMonth({ year: 2024, month: 0 }, { year: 2025, month: 0 })).toBe(false);
  });
});
