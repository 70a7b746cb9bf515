// The store's delivery fee bands: each covers the distance from the previous band's limit up to
// its own maxKm, so they are always held sorted by maxKm.
import type { DeliveryRange } from "../../../dispatch/records/types";

export type FeeBand = DeliveryRange;

export function sortedBands(bands: readonly FeeBand[]): FeeBand[] {
  return [...bands].sort((a, b) => a.maxKm - b.maxKm);
}

/** 2.5 reads "2,5". */
export function kmText(km: number): string {
  return String(km).replace(".", ",");
}

export function bandLimitText(km: number): string {
  return `Até ${kmText(km)} km`;
}

export const NO_BANDS_TEXT = "Nenhuma faixa configurada. Os pedidos serão lançados sem taxa.";
export const OWNER_ONLY_BANDS_TEXT = "Somente o proprietário altera as faixas de taxa.";
