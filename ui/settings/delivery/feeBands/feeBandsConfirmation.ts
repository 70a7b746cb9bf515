// The question asked before the fee bands are saved: every band that changes, one per line.
import type { ConfirmOptions } from "../../../frame/confirm/confirmOptions";
import { formatMoney } from "../../../orders/money/formatMoney";
import type { BandChange } from "./bandRows";
import { bandLimitText } from "./feeBands";

export const NO_BANDS_LEFT_TEXT = "Sem nenhuma faixa, os pedidos são lançados sem taxa.";
const WHEN_TEXT =
  "As próximas rotas montadas usam as faixas novas. Rotas já montadas e entregas já feitas mantêm a taxa de antes.";

export function changeLine(change: BandChange): string {
  const limit = bandLimitText(change.maxKm);
  switch (change.kind) {
    case "changed":
      return `${limit}: ${formatMoney(change.before)} → ${formatMoney(change.after)}`;
    case "added":
      return `${limit}: faixa nova → ${formatMoney(change.after)}`;
    case "removed":
      return `${limit}: ${formatMoney(change.before)} → faixa removida`;
  }
}

export function feeBandsConfirmation(
  changes: readonly BandChange[],
  bandsLeft: number,
): ConfirmOptions {
  return {
    title: "Salvar as faixas de taxa?",
    message: changes.length === 1 ? "Esta faixa muda:" : "Estas faixas mudam:",
    lines: changes.map(changeLine),
    highlight: bandsLeft === 0 ? `${NO_BANDS_LEFT_TEXT} ${WHEN_TEXT}` : WHEN_TEXT,
    confirmLabel: "Salvar faixas",
  };
}
