import { describe, expect, it } from "vitest";
import { lateness, unitDueTime } from "./lateness";
import { makeOrder } from "./orderFixture";

const at = (hhmm: string) => `2026-03-10T${hhmm}:00.000Z`;
const ms = (hhmm: string) => Date.parse(at(hhmm));

describe("lateness of a unit created at 12:00 and due at 12:40", () => {
  it.each([
    ["12:00", "ok", 0, "40 min"],
    ["12:27", "ok", 0.675, "13 min"],
    ["12:28", "near", 0.7, "12 min"],
    ["12:35", "near", 0.875, "5 min"],
    ["12:36", "late", 0.9, "4 min"],
    ["12:40", "late", 1, "Atrasado"],
    ["13:10", "late", 1, "Atrasado"],
  ])("at %s is %s (ratio %f, %s)", (now, level, ratio, label) => {
    const result = lateness(at("12:40"), at("12:00"), ms(now));
    expect(result).toMatchObject({ level, label });
    expect(result?.ratio).toBeCloseTo(ratio, 10);
    expect(result?.barPercent).toBeCloseTo((1 - ratio) * 100, 8);
  });

  it("rounds the minutes left up to the next whole minute", () => {
    expect(lateness(at("12:40"), at("12:00"), ms("12:27") + 30_000)?.label).toBe("13 min");
  });

  it("clamps the ratio at 0 before the creation", () => {
    expect(lateness(at("12:40"), at("12:00"), ms("11:50"))).toMatchObject({
      ratio: 0,
      barPercent: 100,
    });
  });

  it.each([
    ["no due time", null],
    ["a due time equal to the creation", at("12:00")],
    ["a due time before the creation", at("11:30")],
  ])("shows nothing with %s", (_case, due) => {
    expect(lateness(due, at("12:00"), ms("12:30"))).toBeNull();
  });
});

describe("unitDueTime", () => {
  it("is the order's own due time for an order alone", () => {
    const order = makeOrder({ id: "a", deliveryDueAt: at("12:40") });
    expect(unitDueTime([order], [order])).toBe(at("12:40"));
  });

  it("is the latest due time among the pending orders of the group", () => {
    const pending = [
      makeOrder({ id: "a", groupId: "g", deliveryDueAt: at("12:40") }),
      makeOrder({ id: "b", groupId: "g", deliveryDueAt: at("12:55") }),
      makeOrder({ id: "c", groupId: "g", deliveryDueAt: null }),
      makeOrder({ id: "other", groupId: "h", deliveryDueAt: at("13:30") }),
    ];
    expect(unitDueTime(pending.slice(0, 3), pending)).toBe(at("12:55"));
  });

  it("is none when no order of the group has a due time", () => {
    const pending = [makeOrder({ id: "a", groupId: "g" }), makeOrder({ id: "b", groupId: "g" })];
    expect(unitDueTime(pending, pending)).toBeNull();
  });
});
