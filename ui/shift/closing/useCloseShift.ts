import { useCallback, useEffect, useReducer, useRef } from "react";
import { NO_ANSWER_MAY_HAVE_HAPPENED_TEXT } from "../../dispatch/data/failureNotice";
import { normalizeDeliveryProblems } from "../../dispatch/records/normalizeProblems";
import { useConfirm } from "../../frame/confirm/ConfirmProvider";
import { supportTrail } from "../../frame/supportTrail";
import { userErrorText } from "../../service/userErrorText";
import { readPendingCancellations as readCancellationEntries } from "../reconciliation/cancellations/pendingCancellations";
import { readMissingFees as readMissingFeeEntries } from "../reconciliation/fees/feeRecords";
import { normalizeShiftReport } from "../report/reportRecords";
import {
  SAVE_RATES_FAILED_TEXT,
  normalizeDailyRateRows,
  type DailyRateRow,
  type ShiftDailyRate,
} from "../schedule/shiftDailyRates";
import { IDLE, closeReducer, isBusy } from "./closeMachine";
import * as requests from "./closeRequests";
import type { CloseInputs } from "./closeInputs";
import {
  CLOSE_FAILED_TEXT,
  CLOSE_FAILURE_TITLE,
  DECISIONS_FAILED_TEXT,
  cancellationDecisions,
  closeConfirmation,
  heldOrdersNotice,
  missingFeeRefusal,
  openProblemRefusal,
  problemFeeLines,
  undecidedCancellations,
  undispatchedRefusal,
  zeroRateQuestion,
} from "./closeSequence";
import type { PendingCancellation } from "../reconciliation/cancellations/pendingCancellations";

export interface CloseShiftHost {
  shiftId: string;
  /** Reloads the dashboard's data (before a failure is shown). */
  reload: () => Promise<void>;
  openReconciliation: () => void;
  /** While true, the page keeps the console even when the service says no shift is open. */
  holdShift: (closing: boolean) => void;
  /** The report was closed: the page forgets the shift and shows the pre-open screen. */
  forgetShift: () => void;
}

const list = (raw: unknown): unknown[] => (Array.isArray(raw) ? raw : []);

/** "Fechar turno": the checks, the rates, the cancellations, the close and its report. */
export function useCloseShift(host: CloseShiftHost) {
  const confirm = useConfirm();
  const [state, dispatch] = useReducer(closeReducer, IDLE);
  const running = useRef(false);
  const hostRef = useRef(host);
  useEffect(() => {
    hostRef.current = host;
  });

  const finish = useCallback(() => {
    running.current = false;
    dispatch({ type: "stop" });
  }, []);

  const fail = useCallback(
    async (error: unknown, fallback: string, insideRatesDialog = false) => {
      const text = userErrorText(error, fallback, NO_ANSWER_MAY_HAVE_HAPPENED_TEXT);
      dispatch({ type: "failed", error: text });
      if (insideRatesDialog) return;
      running.current = false;
      await hostRef.current.reload();
      await confirm({
        title: CLOSE_FAILURE_TITLE,
        message: text,
        informative: true,
        confirmLabel: "Fechar",
      });
    },
    [confirm],
  );

  const closeNow = useCallback(
    async (fallback: string) => {
      const { shiftId, holdShift } = hostRef.current;
      holdShift(true);
      let reply: unknown;
      try {
        reply = await requests.closeShiftRequest(shiftId);
      } catch (error) {
        holdShift(false);
        await fail(error, fallback);
        return;
      }
      try {
        dispatch({ type: "closed", shiftId, report: normalizeShiftReport(reply) });
        running.current = false;
      } catch (error) {
        // The shift is closed; only its report could not be read.
        running.current = false;
        dispatch({ type: "stop" });
        await confirm({
          title: "Turno fechado",
          message: `${userErrorText(error, "O relatório não pôde ser lido.")} O relatório do turno fica em “Relatórios”.`,
          informative: true,
          confirmLabel: "Fechar",
        });
        holdShift(false);
        hostRef.current.forgetShift();
      }
    },
    [confirm, fail],
  );

  /** Steps after the rates are known: zero rates, cancellations, close. */
  const afterRates = useCallback(
    async (rates: readonly DailyRateRow[], fallback: string) => {
      const question = zeroRateQuestion(rates);
      if (question !== null && !(await confirm(question))) {
        finish();
        return;
      }
      dispatch({ type: "zeroRatesAccepted" });
      let undecided: PendingCancellation[];
      try {
        const raw = await requests.readPendingCancellations(hostRef.current.shiftId);
        if (!Array.isArray(raw)) throw new Error(fallback);
        undecided = undecidedCancellations(readCancellationEntries(raw));
      } catch (error) {
        await fail(error, fallback);
        return;
      }
      dispatch({ type: "cancellationsRead", undecided });
      if (undecided.length === 0) await closeNow(fallback);
    },
    [closeNow, confirm, fail, finish],
  );

  const start = useCallback(
    async (inputs: CloseInputs) => {
      if (running.current) return;
      running.current = true;
      supportTrail.tap("Fechar turno");
      dispatch({ type: "start" });
      const { shiftId } = hostRef.current;
      const refusal =
        openProblemRefusal(inputs.openProblems) ?? undispatchedRefusal(inputs.waitingRoutes);
      if (refusal !== null) {
        await confirm(refusal);
        finish();
        return;
      }
      const missing = readMissingFeeEntries(list(await requests.readMissingFees(shiftId)));
      const missingRefusal = missingFeeRefusal(missing);
      if (missingRefusal !== null) {
        const open = await confirm(missingRefusal);
        finish();
        if (open) hostRef.current.openReconciliation();
        return;
      }
      let feeLines: string[] = [];
      try {
        feeLines = problemFeeLines(
          normalizeDeliveryProblems(await requests.readShiftProblems(shiftId), "shift"),
        );
      } catch {
        // An unreadable problem list does not block closing.
      }
      const notice = heldOrdersNotice(inputs.heldNeedingDecision, inputs.heldScheduled);
      if (notice !== null) await confirm(notice);
      const confirmed = await confirm(
        closeConfirmation({
          pendingUnits: inputs.pendingUnits,
          dispatchedRoutes: inputs.dispatchedRoutes,
          feeLines,
          noticeShown: notice !== null,
        }),
      );
      if (!confirmed) {
        finish();
        return;
      }
      dispatch({ type: "confirmed" });
      let rows: DailyRateRow[];
      try {
        rows = normalizeDailyRateRows(await requests.readDailyRates(shiftId));
      } catch (error) {
        await fail(error, CLOSE_FAILED_TEXT);
        return;
      }
      dispatch({ type: "ratesRead", rows });
      if (rows.some((row) => row.dailyRate === null)) return;
      await afterRates(rows, CLOSE_FAILED_TEXT);
    },
    [afterRates, confirm, fail, finish],
  );

  const saveRates = useCallback(
    async (rows: readonly DailyRateRow[], rates: ShiftDailyRate[]) => {
      dispatch({ type: "ratesSaving" });
      try {
        await requests.saveDailyRates(hostRef.current.shiftId, rates);
      } catch (error) {
        await fail(error, SAVE_RATES_FAILED_TEXT, true);
        return;
      }
      dispatch({ type: "ratesSaved" });
      const saved = new Map(rates.map((rate) => [rate.motoboyId, rate.dailyRate]));
      await afterRates(
        rows.map((row) => ({ ...row, dailyRate: saved.get(row.motoboyId) ?? row.dailyRate })),
        SAVE_RATES_FAILED_TEXT,
      );
    },
    [afterRates, fail],
  );

  const sendDecisions = useCallback(
    async (entries: readonly PendingCancellation[], decisions: ReadonlyMap<string, boolean>) => {
      dispatch({ type: "decisionsSending" });
      try {
        await requests.sendCancellationDecisions(
          hostRef.current.shiftId,
          cancellationDecisions(entries, decisions),
        );
      } catch (error) {
        await fail(error, DECISIONS_FAILED_TEXT);
        return;
      }
      dispatch({ type: "decisionsSent" });
      await closeNow(DECISIONS_FAILED_TEXT);
    },
    [closeNow, fail],
  );

  const closeReport = useCallback(() => {
    dispatch({ type: "reportClosed" });
    hostRef.current.holdShift(false);
    hostRef.current.forgetShift();
  }, []);

  return {
    state,
    busy: isBusy(state.phase),
    /** A sequence runs (checks, dialogs, requests, or its report). */
    active: state.phase.kind !== "idle" && state.phase.kind !== "closed",
    start,
    saveRates,
    sendDecisions,
    back: finish,
    closeReport,
  };
}

export type CloseShiftHandle = ReturnType<typeof useCloseShift>;
