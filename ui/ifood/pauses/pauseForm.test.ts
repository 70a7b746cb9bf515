import { describe, expect, it } from "vitest";
import { durationLabel, OTHER_REASON, pauseBody, type PauseForm } from "./pauseForm";

const form = (over: Partial<PauseForm>): PauseForm => ({
  minutes: 30,
  reason: "Muitos pedidos",
  otherText: "",
  ...over,
});

describe("pause form", () => {
  it.each([
    [15, "15 min"],
    [30, "30 min"],
    [60, "1 h"],
    [120, "2 h"],
    [90, "1 h 30 min"],
  ])("%i minutes read %s", (minutes, label) => {
    expect(durationLabel(minutes)).toBe(label);
  });

  it.each<[string, Partial<PauseForm>, object | null]>([
    ["a fixed reason", {}, { durationMinutes: 30, note: "Muitos pedidos" }],
    [
      "another reason, trimmed",
      { reason: OTHER_REASON, otherText: "  Queda de energia " },
      { durationMinutes: 30, note: "Queda de energia" },
    ],
    ["another reason of blanks", { reason: OTHER_REASON, otherText: "   " }, null],
    [
      "another reason of 255 characters",
      { reason: OTHER_REASON, otherText: "é".repeat(255) },
      { durationMinutes: 30, note: "é".repeat(255) },
    ],
    [
      "another reason of 256 characters",
      { reason: OTHER_REASON, otherText: "a".repeat(256) },
      null,
    ],
    ["no duration", { minutes: null }, null],
    ["a duration not offered", { minutes: 45 }, null],
    ["no reason", { reason: null }, null],
    ["a reason not offered", { reason: "Chuva" }, null],
  ])("%s", (_case, over, body) => {
    expect(pauseBody(form(over))).toEqual(body);
  });
});
