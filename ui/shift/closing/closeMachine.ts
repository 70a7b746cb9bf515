// Where the close sequence stands. Busy phases hold the header button on "Fechando…".
import type { ShiftReport } from "../report/reportRecords";
import type { PendingCancellation } from "../reconciliation/cancellations/pendingCancellations";
import type { DailyRateRow } from "../schedule/shiftDailyRates";

export type ClosePhase =
  | { kind: "idle" }
  | { kind: "checks" }
  | { kind: "readingRates" }
  | { kind: "ratesDialog"; rows: DailyRateRow[]; saving: boolean }
  | { kind: "zeroRateQuestion" }
  | { kind: "readingCancellations" }
  | { kind: "decisionsDialog"; entries: PendingCancellation[]; sending: boolean }
  | { kind: "closing" }
  | { kind: "report"; shiftId: string; report: ShiftReport }
  | { kind: "closed" };

export interface CloseState {
  phase: ClosePhase;
  /** The last failure's text; shown inside the rates dialog while it is open. */
  error: string | null;
}

export type CloseEvent =
  | { type: "start" }
  | { type: "stop" }
  | { type: "confirmed" }
  | { type: "ratesRead"; rows: DailyRateRow[] }
  | { type: "ratesSaving" }
  | { type: "ratesSaved" }
  | { type: "zeroRatesAccepted" }
  | { type: "cancellationsRead"; undecided: PendingCancellation[] }
  | { type: "decisionsSending" }
  | { type: "decisionsSent" }
  | { type: "closed"; shiftId: string; report: ShiftReport }
  | { type: "failed"; error: string }
  | { type: "reportClosed" };

export const IDLE: CloseState = { phase: { kind: "idle" }, error: null };

const at = (phase: ClosePhase, error: string | null = null): CloseState => ({ phase, error });

export function isBusy(phase: ClosePhase): boolean {
  switch (phase.kind) {
    case "readingRates":
    case "readingCancellations":
    case "closing":
      return true;
    case "ratesDialog":
      return phase.saving;
    case "decisionsDialog":
      return phase.sending;
    default:
      return false;
  }
}

/** The next state; an event that does not belong to the current phase changes nothing. */
export function closeReducer(state: CloseState, event: CloseEvent): CloseState {
  const { phase } = state;
  switch (event.type) {
    case "start":
      return phase.kind === "idle" ? at({ kind: "checks" }) : state;
    case "stop":
      return phase.kind === "report" ? state : at({ kind: "idle" });
    case "confirmed":
      return phase.kind === "checks" ? at({ kind: "readingRates" }) : state;
    case "ratesRead":
      if (phase.kind !== "readingRates") return state;
      return event.rows.some((row) => row.dailyRate === null)
        ? at({ kind: "ratesDialog", rows: event.rows, saving: false })
        : at({ kind: "zeroRateQuestion" });
    case "ratesSaving":
      return phase.kind === "ratesDialog" ? at({ ...phase, saving: true }) : state;
    case "ratesSaved":
      return phase.kind === "ratesDialog" ? at({ kind: "zeroRateQuestion" }) : state;
    case "zeroRatesAccepted":
      return phase.kind === "zeroRateQuestion" ? at({ kind: "readingCancellations" }) : state;
    case "cancellationsRead":
      if (phase.kind !== "readingCancellations") return state;
      return event.undecided.length > 0
        ? at({ kind: "decisionsDialog", entries: event.undecided, sending: false })
        : at({ kind: "closing" });
    case "decisionsSending":
      return phase.kind === "decisionsDialog" ? at({ ...phase, sending: true }) : state;
    case "decisionsSent":
      return phase.kind === "decisionsDialog" ? at({ kind: "closing" }) : state;
    case "closed":
      return phase.kind === "closing"
        ? at({ kind: "report", shiftId: event.shiftId, report: event.report })
        : state;
    case "failed":
      // A failed save keeps the rates dialog open with the reason inside it.
      if (phase.kind === "ratesDialog") return at({ ...phase, saving: false }, event.error);
      return at({ kind: "idle" }, event.error);
    case "reportClosed":
      return phase.kind === "report" ? at({ kind: "closed" }) : state;
  }
}
