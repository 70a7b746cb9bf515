import { useCallback, useEffect, useRef, useState } from "react";
import { serviceMessage } from "../../dispatch/pending/actions/failureTexts";
import { normalizeClosedShiftSummary, normalizeList } from "../../dispatch/records/normalize";
import type { ClosedShiftSummary } from "../../dispatch/records/types";
import { api } from "../../service/api";
import { normalizeShiftReport, type ShiftReport } from "../report/reportRecords";
import { closedShiftsPath, monthOf, shiftMonth, type Month } from "./months";

export const SHIFTS_FAILED_TEXT = "Não foi possível carregar os turnos fechados.";
export const REPORT_FAILED_TEXT = "Não foi possível abrir o relatório.";

export interface OpenedReport {
  shift: ClosedShiftSummary;
  report: ShiftReport;
}

async function readShifts(month: Month): Promise<ClosedShiftSummary[]> {
  const answer = await api.get(closedShiftsPath(month));
  return normalizeList(answer, normalizeClosedShiftSummary, "a lista de turnos fechados");
}

/**
 * The closed shifts of the month on screen and the report being opened. Only the answer to the
 * latest month asked is shown; one report opens at a time.
 */
export function useClosedShifts() {
  const [month, setMonth] = useState<Month>(() => monthOf(new Date()));
  const [shifts, setShifts] = useState<ClosedShiftSummary[]>([]);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState("");
  const [openingId, setOpeningId] = useState<string | null>(null);
  const [opened, setOpened] = useState<OpenedReport | null>(null);
  const latestRead = useRef(0);
  const opening = useRef(false);

  const load = useCallback((wanted: Month) => {
    latestRead.current += 1;
    const ticket = latestRead.current;
    const settle = (apply: () => void) => {
      if (ticket !== latestRead.current) return;
      apply();
      setLoading(false);
    };
    readShifts(wanted).then(
      (found) => {
        settle(() => {
          setShifts(found);
        });
      },
      (failure: unknown) => {
        settle(() => {
          setError(serviceMessage(failure) ?? SHIFTS_FAILED_TEXT);
        });
      },
    );
  }, []);

  useEffect(() => {
    load(monthOf(new Date()));
    return () => {
      // Answers arriving after the page is gone are dropped.
      latestRead.current += 1;
    };
  }, [load]);

  const changeMonth = (delta: number) => {
    const next = shiftMonth(month, delta);
    setMonth(next);
    setShifts([]);
    setError("");
    setLoading(true);
    load(next);
  };

  const openReport = async (shift: ClosedShiftSummary) => {
    if (opening.current) return;
    opening.current = true;
    setError("");
    setOpeningId(shift.id);
    try {
      const answer = await api.get(`/shift/${encodeURIComponent(shift.id)}/report`);
      setOpened({ shift, report: normalizeShiftReport(answer) });
    } catch (failure) {
      setError(serviceMessage(failure) ?? REPORT_FAILED_TEXT);
    }
    opening.current = false;
    setOpeningId(null);
  };

  return {
    month,
    shifts,
    loading,
    error,
    openingId,
    opened,
    changeMonth,
    openReport,
    closeReport: () => {
      setOpened(null);
    },
  };
}
