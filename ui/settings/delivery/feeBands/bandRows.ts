// The rows of the fee band editor: what the owner typed, checked and compared with the saved bands.
import { parseDecimal, parseMoney, toCents } from "../../../orders/money/parseMoney";
import { formatAmount } from "../../../orders/money/formatMoney";
import { kmText, sortedBands, type FeeBand } from "./feeBands";

export interface BandRow {
  /** Stays with the row while others are added or removed. */
  key: number;
  km: string;
  price: string;
}

export const INCOMPLETE_BANDS_TEXT = "Informe a distância e o valor de todas as faixas.";
export const DUPLICATE_BANDS_TEXT = "Há faixas com a mesma distância máxima.";

/** One row per saved band: the km as the number's own text, the price as a money text. */
export function rowsFromBands(bands: readonly FeeBand[], firstKey: number): BandRow[] {
  return bands.map((band, index) => ({
    key: firstKey + index,
    km: String(band.maxKm),
    price: formatAmount(band.price),
  }));
}

export type RowsCheck = { valid: true; bands: FeeBand[] } | { valid: false; message: string };

/** Valid rows give the bands to save, sorted by km. */
export function checkRows(rows: readonly BandRow[]): RowsCheck {
  const bands: FeeBand[] = [];
  for (const row of rows) {
    const maxKm = parseDecimal(row.km);
    const price = parseMoney(row.price);
    if (maxKm === null || price === null || maxKm <= 0) {
      return { valid: false, message: INCOMPLETE_BANDS_TEXT };
    }
    bands.push({ maxKm, price });
  }
  const sorted = sortedBands(bands);
  if (sorted.some((band, index) => index > 0 && band.maxKm === sorted[index - 1]?.maxKm)) {
    return { valid: false, message: DUPLICATE_BANDS_TEXT };
  }
  return { valid: true, bands: sorted };
}

/** "0 km" for the first row, else the previous row's typed limit (0 when it does not read). */
export function lowerBoundText(rows: readonly BandRow[], index: number): string {
  const previous = index > 0 ? rows[index - 1] : undefined;
  const km = previous === undefined ? 0 : (parseDecimal(previous.km) ?? 0);
  return `${kmText(km)} km`;
}

export function kmFieldLabel(position: number): string {
  return `Distância máxima da faixa ${position}, em km`;
}

export function priceFieldLabel(row: BandRow): string {
  const km = row.km.trim();
  return `Taxa da faixa até ${km === "" ? "…" : km} km`;
}

export type BandChange =
  | { kind: "changed"; maxKm: number; before: number; after: number }
  | { kind: "added"; maxKm: number; after: number }
  | { kind: "removed"; maxKm: number; before: number };

/** What saving would change, band by band (matched by maxKm), nearest band first. */
export function bandChanges(saved: readonly FeeBand[], edited: readonly FeeBand[]): BandChange[] {
  const changes: BandChange[] = [];
  for (const band of edited) {
    const old = saved.find((candidate) => candidate.maxKm === band.maxKm);
    if (old === undefined) {
      changes.push({ kind: "added", maxKm: band.maxKm, after: band.price });
    } else if (toCents(old.price) !== toCents(band.price)) {
      changes.push({ kind: "changed", maxKm: band.maxKm, before: old.price, after: band.price });
    }
  }
  for (const band of saved) {
    if (!edited.some((candidate) => candidate.maxKm === band.maxKm)) {
      changes.push({ kind: "removed", maxKm: band.maxKm, before: band.price });
    }
  }
  return changes.sort((a, b) => a.maxKm - b.maxKm);
}
