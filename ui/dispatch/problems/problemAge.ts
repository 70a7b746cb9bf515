const MINUTE_MS = 60_000;

/** Whole minutes since the report, never below zero (a clock slightly behind the service's). */
export function minutesSince(reportedAt: string, now: number): number {
  const reported = Date.parse(reportedAt);
  if (Number.isNaN(reported)) return 0;
  return Math.max(0, Math.floor((now - reported) / MINUTE_MS));
}

/** "agora" during the first minute, then "há 3 min". */
export function problemAgeText(reportedAt: string, now: number): string {
  const minutes = minutesSince(reportedAt, now);
  return minutes < 1 ? "agora" : `há ${minutes} min`;
}
