import type { DeliveryProblem } from "../records/types";

/** How long a courier waits after reporting before he may come back with the orders. */
export const RETURN_WAIT_MS = 10 * 60_000;

type ReturnTimes = Pick<DeliveryProblem, "reportedAt" | "returnAvailableAt">;

/**
 * When the courier may come back: the service's `returnAvailableAt` (moved earlier when the
 * store allows the return), else ten minutes after the report. NaN when neither can be read.
 */
export function returnTime(problem: ReturnTimes): number {
  const available =
    problem.returnAvailableAt === null ? Number.NaN : Date.parse(problem.returnAvailableAt);
  if (!Number.isNaN(available)) return available;
  return Date.parse(problem.reportedAt) + RETURN_WAIT_MS;
}

/** The return time has passed by the page clock; an unreadable time never counts as passed. */
export function returnAllowedBy(problem: ReturnTimes, now: number): boolean {
  const at = returnTime(problem);
  return !Number.isNaN(at) && now >= at;
}
