import { describe, expect, it } from "vitest";
import { problemAgeText } from "./problemAge";

const reportedAt = "2026-03-10T20:00:00.000Z";
const after = (ms: number) => Date.parse(reportedAt) + ms;

describe("problemAgeText", () => {
  it.each([
    { case: "reported right now", now: after(0), text: "agora" },
    { case: "30 s ago", now: after(30_000), text: "agora" },
    { case: "59.9 s ago", now: after(59_900), text: "agora" },
    { case: "61 s ago", now: after(61_000), text: "há 1 min" },
    { case: "9 min 59 s ago", now: after(599_000), text: "há 9 min" },
    { case: "2 h ago", now: after(7_200_000), text: "há 120 min" },
    { case: "a page clock behind the service", now: after(-90_000), text: "agora" },
  ])("reads $text when $case", ({ now, text }) => {
    expect(problemAgeText(reportedAt, now)).toBe(text);
  });

  it("reads an unreadable report time as just reported", () => {
    expect(problemAgeText("ontem", after(0))).toBe("agora");
  });
});
