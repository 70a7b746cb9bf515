// What each banner row remembers about its "Liberar volta" request.
import { isNoAnswer, serviceMessage } from "../pending/actions/failureTexts";
import type { DeliveryProblem } from "../records/types";
import { returnAllowedBy } from "./returnTime";

export interface AllowReturnRow {
  sending: boolean;
  /** The service accepted this page's request; the row says so without waiting for a reload. */
  allowed: boolean;
  error: string;
}

export type AllowReturnRows = Readonly<Record<string, AllowReturnRow>>;

export type AllowReturnEvent =
  | { type: "sent"; problemId: string }
  | { type: "succeeded"; problemId: string }
  | { type: "failed"; problemId: string; error: string };

export const IDLE_ROW: AllowReturnRow = { sending: false, allowed: false, error: "" };

export const ALLOW_RETURN_FALLBACK = "Não foi possível liberar a volta. Tente novamente.";

export function rowOf(rows: AllowReturnRows, problemId: string): AllowReturnRow {
  return rows[problemId] ?? IDLE_ROW;
}

export function allowReturnReducer(
  rows: AllowReturnRows,
  event: AllowReturnEvent,
): AllowReturnRows {
  const row = rowOf(rows, event.problemId);
  switch (event.type) {
    case "sent":
      // A press while the row's request runs changes nothing.
      if (row.sending) return rows;
      return { ...rows, [event.problemId]: { ...row, sending: true, error: "" } };
    case "succeeded":
      return { ...rows, [event.problemId]: { sending: false, allowed: true, error: "" } };
    case "failed":
      return { ...rows, [event.problemId]: { ...row, sending: false, error: event.error } };
  }
}

/**
 * The service's message, else the banner's own sentence, which also stands for no answer: a
 * second allow changes nothing, so pressing again is always safe.
 */
export function allowReturnErrorText(error: unknown): string {
  if (isNoAnswer(error)) return ALLOW_RETURN_FALLBACK;
  return serviceMessage(error) ?? ALLOW_RETURN_FALLBACK;
}

/** "Volta liberada" once this page allowed the return or the return time has passed. */
export function showsReturnAllowed(
  row: AllowReturnRow,
  problem: Pick<DeliveryProblem, "reportedAt" | "returnAvailableAt">,
  now: number,
): boolean {
  return row.allowed || returnAllowedBy(problem, now);
}
