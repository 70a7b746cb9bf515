// Every courier's daily rate, confirmed while the shift is being closed.
import { formatAmount, formatMoney } from "../../orders/money/formatMoney";
import { parseMoney } from "../../orders/money/parseMoney";
import {
  asList,
  asRecord,
  decimalOrNull,
  requiredText,
  textOrEmpty,
} from "../../dispatch/records/readFields";

/** A row of GET /shift/{shiftId}/daily-rates. */
export interface DailyRateRow {
  motoboyId: string;
  name: string;
  /** null: not informed yet. */
  dailyRate: number | null;
  storeDefaultDailyRate: number | null;
}

/** One entry of PATCH /shift/{shiftId}/daily-rates `rates`. */
export interface ShiftDailyRate {
  motoboyId: string;
  dailyRate: number;
}

export const SAVE_RATES_FAILED_TEXT = "Não foi possível salvar as diárias.";

/** The rows of a reply; raises RecordFormatError (a pt-BR sentence) when they cannot be used. */
export function normalizeDailyRateRows(raw: unknown): DailyRateRow[] {
  const what = "as diárias dos motoboys";
  return asList(raw, what).map((entry) => {
    const record = asRecord(entry, what);
    return {
      motoboyId: requiredText(record, "motoboyId", what),
      name: textOrEmpty(record, "name"),
      dailyRate: decimalOrNull(record, "dailyRate"),
      storeDefaultDailyRate: decimalOrNull(record, "storeDefaultDailyRate"),
    };
  });
}

/** Some courier's rate was never informed: the close sequence asks for all of them. */
export function anyRateMissing(rows: readonly DailyRateRow[]): boolean {
  return rows.some((row) => row.dailyRate === null);
}

/** The rate given, else the store's default, else nothing. */
export function prefilledRateText(row: DailyRateRow): string {
  const rate = row.dailyRate ?? row.storeDefaultDailyRate;
  return rate === null ? "" : formatAmount(rate);
}

/** "Sem diária · Padrão da loja: R$ 50,00", each part only when it applies. */
export function rateRowDetail(row: DailyRateRow): string | null {
  const parts: string[] = [];
  if (row.dailyRate === null) parts.push("Sem diária");
  if (row.storeDefaultDailyRate !== null) {
    parts.push(`Padrão da loja: ${formatMoney(row.storeDefaultDailyRate)}`);
  }
  return parts.length === 0 ? null : parts.join(" · ");
}

export type RatesReading =
  { kind: "ok"; rates: ShiftDailyRate[] } | { kind: "refused"; error: string };

/** Reads every row's text in order; the first that is not money stops with its courier's name. */
export function readShiftDailyRates(
  rows: readonly DailyRateRow[],
  texts: readonly string[],
): RatesReading {
  const rates: ShiftDailyRate[] = [];
  for (const [index, row] of rows.entries()) {
    const rate = parseMoney(texts[index] ?? "");
    if (rate === null) {
      return { kind: "refused", error: `Informe a diária de ${row.name} (0, se não houver).` };
    }
    rates.push({ motoboyId: row.motoboyId, dailyRate: rate });
  }
  return { kind: "ok", rates };
}
