import { localDate } from "../../dispatch/preopen/lastShift";

// Days are local calendar dates written YYYY-MM-DD, so they compare as text.

const DAY_FORM = /^(\d{4})-(\d{2})-(\d{2})$/;

function parseDay(day: string): Date | null {
  const match = DAY_FORM.exec(day);
  if (match === null) return null;
  const [, year, month, date] = match.map(Number) as [number, number, number, number];
  const parsed = new Date(year, month - 1, date);
  // "2025-02-30" is no day.
  return localDate(parsed) === day ? parsed : null;
}

export function todayOf(now: Date): string {
  return localDate(now);
}

/** The day `delta` days away on the local calendar (the day before 01/03 ends February). */
export function addDays(day: string, delta: number): string {
  const parsed = parseDay(day);
  if (parsed === null) return day;
  return localDate(new Date(parsed.getFullYear(), parsed.getMonth(), parsed.getDate() + delta));
}

/** "Hoje", or DD/MM/YYYY. */
export function dayLabel(day: string, today: string): string {
  if (day === today) return "Hoje";
  const [year, month, date] = day.split("-");
  return `${date ?? ""}/${month ?? ""}/${year ?? ""}`;
}

export function isBeforeToday(day: string, today: string): boolean {
  return day < today;
}

/** The day chosen in the date picker, or null when it is empty, not a day, or after today. */
export function pickedDay(value: string, today: string): string | null {
  if (parseDay(value) === null) return null;
  return value > today ? null : value;
}
