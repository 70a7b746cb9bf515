import { localDate } from "../../dispatch/preopen/lastShift";

// The reports page lists closed shifts one calendar month at a time, in local dates.

/** A calendar month; `month` counts from 0 (janeiro) as Date does. */
export interface Month {
  year: number;
  month: number;
}

const MONTH_NAMES = [
  "janeiro",
  "fevereiro",
  "março",
  "abril",
  "maio",
  "junho",
  "julho",
  "agosto",
  "setembro",
  "outubro",
  "novembro",
  "dezembro",
];

export function monthOf(date: Date): Month {
  return { year: date.getFullYear(), month: date.getMonth() };
}

/** The month `delta` months away (negative: before). */
export function shiftMonth({ year, month }: Month, delta: number): Month {
  return monthOf(new Date(year, month + delta, 1));
}

export function sameMonth(a: Month, b: Month): boolean {
  return a.year === b.year && a.month === b.month;
}

/** "janeiro de 2025". */
export function monthLabel({ year, month }: Month): string {
  return `${MONTH_NAMES[month] ?? ""} de ${String(year)}`;
}

/** GET /shift/closed for the month's first and last local days. */
export function closedShiftsPath({ year, month }: Month): string {
  const first = localDate(new Date(year, month, 1));
  const last = localDate(new Date(year, month + 1, 0));
  return `/shift/closed?from=${first}&to=${last}`;
}
