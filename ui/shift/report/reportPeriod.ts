import { dayAndTime } from "../../dispatch/data/timeText";

/** When the reported shift opened and closed, as its caller knows it. */
export interface ReportPeriod {
  state: "loading" | "ready" | "error";
  openedAt: string | null;
  closedAt: string | null;
}

export const LOADING_PERIOD: ReportPeriod = { state: "loading", openedAt: null, closedAt: null };
export const FAILED_PERIOD: ReportPeriod = { state: "error", openedAt: null, closedAt: null };

export function readyPeriod(openedAt: string, closedAt: string | null): ReportPeriod {
  return { state: "ready", openedAt, closedAt };
}

export const DEFAULT_SUBTITLE = "Turno fechado";

/** "Aberto 31/01, 18:00 · fechado 31/01, 23:40". */
export function periodSubtitle(openedAt: string, closedAt: string): string {
  return `Aberto ${dayAndTime(openedAt)} · fechado ${dayAndTime(closedAt)}`;
}

function pad(value: number): string {
  return String(value).padStart(2, "0");
}

/** DD/MM/YYYY, HH:MM in local time; "—" for a time that cannot be read. */
export function fullDateTime(iso: string | null): string {
  const date = new Date(iso ?? "");
  if (iso === null || Number.isNaN(date.getTime())) return "—";
  const day = `${pad(date.getDate())}/${pad(date.getMonth() + 1)}/${date.getFullYear()}`;
  return `${day}, ${pad(date.getHours())}:${pad(date.getMinutes())}`;
}
