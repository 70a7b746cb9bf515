import { clockTime, dayAndTime } from "../../dispatch/data/timeText";
import { isRecord } from "../../service/responseBody";

/** A pause of an iFood store (an interruption, in the service's paths). */
export interface Pause {
  /** iFood's id; may be empty. */
  id: string;
  description: string;
  start: string;
  end: string;
}

/** One shown pause and whether it still waits to be seen in a read from iFood. */
export interface ShownPause {
  pause: Pause;
  waiting: boolean;
}

/** Ends of one pause created from this page and one read back may differ by this much. */
const SAME_END_TOLERANCE_MS = 1_000;

function textOf(value: unknown): string {
  if (typeof value === "string") return value;
  return typeof value === "number" ? String(value) : "";
}

export function normalizePause(raw: unknown): Pause | null {
  if (!isRecord(raw)) return null;
  return {
    id: textOf(raw.id),
    description: textOf(raw.description),
    start: textOf(raw.start),
    end: textOf(raw.end),
  };
}

/** The store's pauses as read; anything that is not a list counts as empty. */
export function normalizePauseList(raw: unknown): Pause[] {
  if (!Array.isArray(raw)) return [];
  return raw.map(normalizePause).filter((pause): pause is Pause => pause !== null);
}

export function timeOf(iso: string): number {
  return iso === "" ? Number.NaN : Date.parse(iso);
}

export function isActiveAt(pause: Pause, instant: number): boolean {
  return timeOf(pause.start) <= instant && instant < timeOf(pause.end);
}

/**
 * Whether a pause read back is the one created from this page: same id, or, when iFood gave the
 * created one no id, same reason and an end within a second.
 */
export function isSamePause(read: Pause, created: Pause): boolean {
  if (created.id !== "") return read.id === created.id;
  const gap = Math.abs(timeOf(read.end) - timeOf(created.end));
  return read.description === created.description && gap <= SAME_END_TOLERANCE_MS;
}

function sameLocalDay(a: Date, b: Date): boolean {
  return (
    a.getFullYear() === b.getFullYear() &&
    a.getMonth() === b.getMonth() &&
    a.getDate() === b.getDate()
  );
}

/** "19:00 às 19:30", or with both dates when the pause crosses a day; empty for bad times. */
export function pauseRangeText(pause: Pause): string {
  const start = new Date(timeOf(pause.start));
  const end = new Date(timeOf(pause.end));
  if (Number.isNaN(start.getTime()) || Number.isNaN(end.getTime())) return "";
  if (sameLocalDay(start, end)) return `${clockTime(pause.start)} às ${clockTime(pause.end)}`;
  return `${dayAndTime(pause.start)} às ${dayAndTime(pause.end)}`;
}

export interface ListedPause extends ShownPause {
  /** Started already; otherwise scheduled. */
  active: boolean;
}

/** The pauses still to end at the page clock, earliest first, each active or scheduled. */
export function listedPauses(shown: readonly ShownPause[], clock: number): ListedPause[] {
  return shown
    .filter(({ pause }) => timeOf(pause.end) > clock)
    .map((entry) => ({ ...entry, active: timeOf(entry.pause.start) <= clock }))
    .sort((a, b) => timeOf(a.pause.start) - timeOf(b.pause.start));
}
