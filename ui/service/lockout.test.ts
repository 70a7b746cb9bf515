import { describe, expect, it } from "vitest";
import { countdownText, lockoutSeconds, remainingLockSeconds } from "./lockout";

describe("lockoutSeconds", () => {
  it.each<{ headers: Record<string, string>; seconds: number }>([
    { headers: { "Retry-After": "120" }, seconds: 120 },
    { headers: { "Retry-After-loginAccount": "30", "Retry-After": "120" }, seconds: 30 },
    { headers: { "Retry-After": "3600" }, seconds: 600 },
    { headers: {}, seconds: 60 },
    { headers: { "Retry-After": "0" }, seconds: 60 },
    { headers: { "Retry-After": "-5" }, seconds: 60 },
    { headers: { "Retry-After": "Wed, 21 Oct 2015 07:28:00 GMT" }, seconds: 60 },
    { headers: { "Retry-After": "" }, seconds: 60 },
    { headers: { "Retry-After": "12.2" }, seconds: 13 },
    { headers: { "Retry-After": " 45 " }, seconds: 45 },
    { headers: { "Retry-After": "600" }, seconds: 600 },
    { headers: { "Retry-After": "601" }, seconds: 600 },
    { headers: { "Retry-After-loginAccount": "0", "Retry-After": "90" }, seconds: 90 },
    { headers: { "Retry-After-loginAccount": "amanhã", "Retry-After": "15" }, seconds: 15 },
    { headers: { "Retry-After-loginAccount": "20" }, seconds: 20 },
  ])("$headers locks for $seconds s", ({ headers, seconds }) => {
    expect(lockoutSeconds(new Headers(headers))).toBe(seconds);
  });
});

describe("countdown", () => {
  it.each([
    { seconds: 600, text: "10:00" },
    { seconds: 120, text: "2:00" },
    { seconds: 60, text: "1:00" },
    { seconds: 59, text: "0:59" },
    { seconds: 5, text: "0:05" },
    { seconds: 0, text: "0:00" },
  ])("$seconds s reads $text", ({ seconds, text }) => {
    expect(countdownText(seconds)).toBe(text);
  });

  it.each([
    { lockedUntil: 10_000, now: 0, remaining: 10 },
    { lockedUntil: 10_000, now: 9_001, remaining: 1 },
    { lockedUntil: 10_000, now: 9_999, remaining: 1 },
    { lockedUntil: 10_000, now: 10_000, remaining: 0 },
    { lockedUntil: 10_000, now: 12_000, remaining: 0 },
  ])("$remaining s remain at $now ms for a lock until $lockedUntil ms", (row) => {
    expect(remainingLockSeconds(row.lockedUntil, row.now)).toBe(row.remaining);
  });
});
