import type { CreatePauseBody } from "./pauseSync";

export const PAUSE_DURATIONS = [15, 30, 60, 120] as const;
export const FIXED_REASONS = [
  "Falta de motoboys",
  "Muitos pedidos",
  "Falta de ingrediente",
  "Problema técnico",
] as const;
export const OTHER_REASON = "other";
export const NOTE_MAX_LENGTH = 255;

export interface PauseForm {
  minutes: number | null;
  /** One of the fixed reasons, OTHER_REASON, or null before a choice. */
  reason: string | null;
  /** The reason typed with "Outro". */
  otherText: string;
}

export const EMPTY_PAUSE_FORM: PauseForm = { minutes: null, reason: null, otherText: "" };

/** "15 min", "1 h", "1 h 30 min". */
export function durationLabel(minutes: number): string {
  if (minutes < 60) return `${String(minutes)} min`;
  const hours = Math.floor(minutes / 60);
  const rest = minutes % 60;
  return rest === 0 ? `${String(hours)} h` : `${String(hours)} h ${String(rest)} min`;
}

/** Counted in code points, as the service counts them. */
export function noteLength(text: string): number {
  return Array.from(text).length;
}

/** The create body, or null while the form is not valid. */
export function pauseBody(form: PauseForm): CreatePauseBody | null {
  if (form.minutes === null || !(PAUSE_DURATIONS as readonly number[]).includes(form.minutes)) {
    return null;
  }
  let note: string;
  if (form.reason === OTHER_REASON) note = form.otherText.trim();
  else if ((FIXED_REASONS as readonly (string | null)[]).includes(form.reason)) {
    note = form.reason ?? "";
  } else return null;
  if (note === "" || noteLength(note) > NOTE_MAX_LENGTH) return null;
  return { durationMinutes: form.minutes, note };
}
