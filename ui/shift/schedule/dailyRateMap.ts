// The shift's daily rates by courier: a number, null for "Sem diária", absent while unknown.
import { isRecord } from "../../service/responseBody";

export type DailyRateMap = ReadonlyMap<string, number | null>;

export const EMPTY_RATE_MAP: DailyRateMap = new Map();

/** The map of a GET /shift/{shiftId}/daily-rates reply; null when the reply is not a list. */
export function normalizeDailyRateMap(raw: unknown): DailyRateMap | null {
  if (!Array.isArray(raw)) return null;
  const rates = new Map<string, number | null>();
  for (const row of raw) {
    if (!isRecord(row) || typeof row.motoboyId !== "string") continue;
    const { dailyRate } = row;
    if (dailyRate === null) rates.set(row.motoboyId, null);
    else if (typeof dailyRate === "number" && Number.isFinite(dailyRate)) {
      rates.set(row.motoboyId, dailyRate);
    }
  }
  return rates;
}

/** The courier's entry: a rate, null for none, undefined while unknown. */
export function rateOf(rates: DailyRateMap, motoboyId: string): number | null | undefined {
  return rates.has(motoboyId) ? rates.get(motoboyId) : undefined;
}

export function withRate(rates: DailyRateMap, motoboyId: string, rate: number): DailyRateMap {
  const next = new Map(rates);
  next.set(motoboyId, rate);
  return next;
}
