import { describe, expect, it } from "vitest";
import { makeProblem } from "./problemFixture";
import { returnAllowedBy, returnTime } from "./returnTime";

const reportedAt = "2026-03-10T20:00:00.000Z";
const at = (iso: string) => Date.parse(iso);

describe("returnTime", () => {
  it.each([
    {
      case: "without returnAvailableAt: ten minutes after the report",
      returnAvailableAt: null,
      time: "2026-03-10T20:10:00.000Z",
    },
    {
      case: "the service's time when it sends one (allowed early)",
      returnAvailableAt: "2026-03-10T20:03:00.000Z",
      time: "2026-03-10T20:03:00.000Z",
    },
    {
      case: "the service's time even beyond ten minutes",
      returnAvailableAt: "2026-03-10T21:00:00.000Z",
      time: "2026-03-10T21:00:00.000Z",
    },
    {
      case: "an unreadable returnAvailableAt falls back to the report",
      returnAvailableAt: "logo",
      time: "2026-03-10T20:10:00.000Z",
    },
  ])("$case", ({ returnAvailableAt, time }) => {
    expect(returnTime(makeProblem({ id: "p", reportedAt, returnAvailableAt }))).toBe(at(time));
  });
});

describe("returnAllowedBy", () => {
  it.each([
    {
      case: "reported 9 min ago",
      returnAvailableAt: null,
      reported: reportedAt,
      now: "2026-03-10T20:09:00.000Z",
      allowed: false,
    },
    {
      case: "the next tick after 10 min",
      returnAvailableAt: null,
      reported: reportedAt,
      now: "2026-03-10T20:10:00.000Z",
      allowed: true,
    },
    {
      case: "reported long ago, return still ahead",
      returnAvailableAt: "2026-03-10T23:00:00.000Z",
      reported: reportedAt,
      now: "2026-03-10T22:59:50.000Z",
      allowed: false,
    },
    {
      case: "that return time reached",
      returnAvailableAt: "2026-03-10T23:00:00.000Z",
      reported: reportedAt,
      now: "2026-03-10T23:00:00.000Z",
      allowed: true,
    },
    {
      case: "no readable time at all",
      returnAvailableAt: null,
      reported: "ontem",
      now: "2026-03-10T23:00:00.000Z",
      allowed: false,
    },
  ])("$case → $allowed", ({ returnAvailableAt, reported, now, allowed }) => {
    const problem = makeProblem({ id: "p", reportedAt: reported, returnAvailableAt });
    expect(returnAllowedBy(problem, at(now))).toBe(allowed);
  });
});
