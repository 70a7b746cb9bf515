import { describe, expect, it } from "vitest";
import {
  askBoxTicked,
  askOptionReducer as reduce,
  askValueOf,
  toggledAskValue,
  UNKNOWN_ASK_OPTION,
} from "./askDailyRate";

describe("the ask option", () => {
  it.each([
    [true, false, true],
    [null, false, true],
    [false, true, false],
  ])("%j toggles to %j; ticked %j", (value, next, ticked) => {
    expect(toggledAskValue(value)).toBe(next);
    expect(askBoxTicked(value)).toBe(ticked);
  });

  it.each([
    [{ askDailyRateOnSchedule: false }, false],
    [{ askDailyRateOnSchedule: true }, true],
    [{ askDailyRateOnSchedule: "false" }, null],
    [{}, null],
    [null, null],
  ])("store %j reads %j", (store, value) => {
    expect(askValueOf(store)).toBe(value);
  });

  it("shows the new value at once, takes the reply's and puts the old one back on failure", () => {
    const started = reduce(
      { value: null, saving: false, error: "antes" },
      { type: "toggleStarted", from: true },
    );
    expect(started).toEqual({ value: false, saving: true, error: null });
    expect(reduce(started, { type: "toggleSaved", value: true })).toEqual({
      value: true,
      saving: false,
      error: null,
    });
    expect(reduce(started, { type: "toggleSaved", value: null }).value).toBe(false);
    expect(
      reduce(started, { type: "toggleFailed", previous: true, message: "Sem permissão." }),
    ).toEqual({ value: true, saving: false, error: "Sem permissão." });
    expect(reduce(UNKNOWN_ASK_OPTION, { type: "read", value: false }).value).toBe(false);
    expect(reduce(started, { type: "read", value: true })).toBe(started);
  });
});
