// What a daily rate may be, and how the schedule shows one.
import { formatAmount, formatMoney } from "../../orders/money/formatMoney";
import { parseMoney, toCents } from "../../orders/money/parseMoney";

export const MAX_DAILY_RATE_CENTS = 1_000_000;
export const DAILY_RATE_REQUIRED_TEXT = "Informe a diária (0, se não houver).";

/** A rate from R$ 0,00 to R$ 10.000,00; null for a blank text, no money or out of range. */
export function parseDailyRate(text: string): number | null {
  if (text.trim() === "") return null;
  const rate = parseMoney(text);
  if (rate === null) return null;
  const cents = toCents(rate);
  return cents < 0 || cents > MAX_DAILY_RATE_CENTS ? null : rate;
}

/** The field's text for a known rate; empty when there is none yet. */
export function rateText(rate: number | null | undefined): string {
  return rate === null || rate === undefined ? "" : formatAmount(rate);
}

/** The schedule row's line: absent while the rate is unknown. */
export function dailyRateLine(rate: number | null | undefined): string | null {
  if (rate === undefined) return null;
  return rate === null ? "Sem diária" : `Diária ${formatMoney(rate)}`;
}
