// The schedule list's texts.
import type { ShiftMotoboy } from "../../dispatch/records/types";

/** "3 livres de 5": couriers not on a route out of all scheduled; "Carregando…" before the data. */
export function freeCountText(roster: readonly ShiftMotoboy[], ready: boolean): string {
  if (!ready) return "Carregando…";
  const free = roster.filter((courier) => !courier.busy).length;
  return `${free} ${free === 1 ? "livre" : "livres"} de ${roster.length}`;
}

export function adjustmentsLabel(count: number): string {
  return count > 0 ? `Ajustes (${count})` : "Ajustes";
}

export const EMPTY_SCHEDULE_TEXT = "Nenhum motoboy escalado neste turno.";
export const SCHEDULE_FAILED_TEXT = "Não foi possível adicionar o motoboy à escala.";
export const RATE_CHANGE_FAILED_TEXT = "Não foi possível alterar a diária.";
export const REMOVAL_FAILED_TEXT = "Não foi possível tirar o motoboy da escala.";
