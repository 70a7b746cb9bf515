// The rate offered when a courier is scheduled: his last one, or the store's default.
import { formatAmount, formatMoney } from "../../orders/money/formatMoney";
import { isRecord } from "../../service/responseBody";

export type SuggestionSource = "last" | "store_default" | "none";

export interface DailyRateSuggestion {
  dailyRate: number | null;
  source: SuggestionSource;
}

const SOURCES: readonly string[] = ["last", "store_default", "none"];

/** The suggestion of a reply; null (no suggestion) for another source or a rate that is no money. */
export function normalizeSuggestion(raw: unknown): DailyRateSuggestion | null {
  if (!isRecord(raw)) return null;
  const { dailyRate, source } = raw;
  if (typeof source !== "string" || !SOURCES.includes(source)) return null;
  if (dailyRate === null || dailyRate === undefined) {
    return { dailyRate: null, source: source as SuggestionSource };
  }
  if (typeof dailyRate !== "number" || !Number.isFinite(dailyRate) || dailyRate < 0) return null;
  return { dailyRate, source: source as SuggestionSource };
}

export interface RatePrefill {
  text: string;
  hint: string | null;
}

/** The field's text and the hint under it; nothing for no suggestion, source `none` or no rate. */
export function suggestionPrefill(suggestion: DailyRateSuggestion | null): RatePrefill {
  if (suggestion === null || suggestion.source === "none" || suggestion.dailyRate === null) {
    return { text: "", hint: null };
  }
  const { dailyRate, source } = suggestion;
  const hint =
    source === "last"
      ? `Última diária deste motoboy: ${formatMoney(dailyRate)}`
      : `Padrão da loja: ${formatMoney(dailyRate)}`;
  return { text: formatAmount(dailyRate), hint };
}
