// The service's sign-in lockout after too many attempts.

export const DEFAULT_LOCKOUT_SECONDS = 60;
export const MAX_LOCKOUT_SECONDS = 600;

const PLAIN_SECONDS = /^\s*\d+(\.\d+)?\s*$/;

interface HeaderSource {
  get(name: string): string | null;
}

/** The account lock first, then the general one; a date or a non-positive value does not count. */
export function lockoutSeconds(headers: HeaderSource): number {
  for (const name of ["Retry-After-loginAccount", "Retry-After"]) {
    const value = headers.get(name);
    if (value === null || !PLAIN_SECONDS.test(value)) continue;
    const seconds = Number.parseFloat(value);
    if (Number.isFinite(seconds) && seconds > 0) {
      return Math.min(Math.ceil(seconds), MAX_LOCKOUT_SECONDS);
    }
  }
  return DEFAULT_LOCKOUT_SECONDS;
}

export function remainingLockSeconds(lockedUntil: number, now: number): number {
  return Math.max(0, Math.ceil((lockedUntil - now) / 1000));
}

/** Minutes, a colon and two-digit seconds: 60 s reads 1:00. */
export function countdownText(seconds: number): string {
  const whole = Math.max(0, Math.floor(seconds));
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, "0")}`;
}
