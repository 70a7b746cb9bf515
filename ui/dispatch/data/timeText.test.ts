import { describe, expect, it } from "vitest";
import { whenText } from "./timeText";

describe("whenText", () => {
  const now = new Date(2025, 2, 10, 21, 0).getTime();
  it.each([
    ["today", new Date(2025, 2, 10, 9, 5), "09:05"],
    ["yesterday", new Date(2025, 2, 9, 23, 59), "09/03, 23:59"],
  ])("%s", (_case, date, text) => {
    expect(whenText(date.toISOString(), now)).toBe(text);
  });
});
