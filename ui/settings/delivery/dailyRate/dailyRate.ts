// The store's default courier daily rate: proposed when a courier is scheduled; none is null.
import { formatAmount } from "../../../orders/money/formatMoney";
import { parseMoney, toCents } from "../../../orders/money/parseMoney";

export const DAILY_RATE_UNREADABLE_TEXT = "Informe a diária (ex.: 35,00) ou deixe o campo vazio.";

export type DailyRateReading = { ok: true; rate: number | null } | { ok: false; message: string };

/** Empty (after trimming) is no rate; anything else must read as money. */
export function readDailyRate(text: string): DailyRateReading {
  if (text.trim() === "") return { ok: true, rate: null };
  const rate = parseMoney(text);
  return rate === null ? { ok: false, message: DAILY_RATE_UNREADABLE_TEXT } : { ok: true, rate };
}

/** A text that does not read counts as a change, so saving it can say why it will not do. */
export function dailyRateChanged(text: string, saved: number | null): boolean {
  const reading = readDailyRate(text);
  if (!reading.ok) return true;
  if (reading.rate === null || saved === null) return reading.rate !== saved;
  return toCents(reading.rate) !== toCents(saved);
}

export function dailyRateText(rate: number | null): string {
  return rate === null ? "" : formatAmount(rate);
}

/** The rate saved: the service's answer when it carries the field, else what was sent. */
export function dailyRateFromAnswer(answered: unknown, sent: number | null): number | null {
  if (answered === undefined) return sent;
  if (answered === null) return null;
  if (typeof answered === "number" && Number.isFinite(answered)) return answered;
  if (typeof answered === "string" && answered.trim() !== "") {
    const value = Number(answered);
    if (Number.isFinite(value)) return value;
  }
  return sent;
}
