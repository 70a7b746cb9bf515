// What the adjustments dialog shows and how its form is read.
import { clockTime } from "../../dispatch/data/timeText";
import { formatMoney, formatSignedMoney } from "../../orders/money/formatMoney";
import { centsToReais, parsePositiveMoney, toCents } from "../../orders/money/parseMoney";
import type { Adjustment } from "./adjustment";

export const NOTE_MAX_CHARS = 80;
export const LOAD_FAILED_TEXT = "Não foi possível carregar os ajustes.";
export const ADD_FAILED_TEXT = "Não foi possível lançar o ajuste.";
export const ADD_NO_ANSWER_TEXT =
  "Sem resposta do servidor. O ajuste pode ter sido registrado. Verifique a lista antes de lançar novamente.";
export const DELETE_FAILED_TEXT = "Não foi possível apagar o ajuste.";
export const VALUE_REQUIRED_TEXT = "Informe o valor (ex.: 2,50).";
export const NOTE_REQUIRED_TEXT = "Informe o motivo.";

export type MoneyTone = "muted" | "danger" | "success";

/** The reason as typed, cut to 80 characters. */
export function cutNote(text: string): string {
  const characters = Array.from(text);
  return characters.length > NOTE_MAX_CHARS ? characters.slice(0, NOTE_MAX_CHARS).join("") : text;
}

export function noteCounter(text: string): string {
  return `${Array.from(text).length}/${NOTE_MAX_CHARS}`;
}

export function amountTone(amount: number): MoneyTone {
  return toCents(amount) < 0 ? "danger" : "success";
}

/** "− R$ 2,50 · vale": the confirmation's line. */
export function adjustmentLine(adjustment: Adjustment): string {
  return `${formatSignedMoney(adjustment.amount)} · ${adjustment.note}`;
}

/** "às 20:15 · lançado por Ana", the author only when known. */
export function whenAndWho(adjustment: Adjustment): string {
  const when = `às ${clockTime(adjustment.createdAt)}`;
  return adjustment.createdByName === null
    ? when
    : `${when} · lançado por ${adjustment.createdByName}`;
}

/** The footer's total, summed in cents: R$ 0,00 muted, else signed in its colour. */
export function adjustmentsTotal(list: readonly Adjustment[]): { text: string; tone: MoneyTone } {
  const cents = list.reduce((sum, adjustment) => sum + toCents(adjustment.amount), 0);
  if (cents === 0) return { text: formatMoney(0), tone: "muted" };
  const total = centsToReais(cents);
  return { text: formatSignedMoney(total), tone: amountTone(total) };
}

export type AdjustmentReading =
  { kind: "ok"; amount: number; note: string } | { kind: "refused"; error: string };

/** The POST body's values for "+ Acrescentar" (sign 1) or "− Descontar" (sign −1). */
export function readAdjustmentForm(
  valueText: string,
  noteText: string,
  sign: 1 | -1,
): AdjustmentReading {
  const value = parsePositiveMoney(valueText);
  if (value === null) return { kind: "refused", error: VALUE_REQUIRED_TEXT };
  const note = noteText.trim();
  if (note === "") return { kind: "refused", error: NOTE_REQUIRED_TEXT };
  return { kind: "ok", amount: centsToReais(sign * toCents(value)), note };
}
