import { useEffect, useState } from "react";
import {
  FAILED_PERIOD,
  LOADING_PERIOD,
  readyPeriod,
  type ReportPeriod,
} from "../report/reportPeriod";
import { readClosedShift } from "./closeRequests";

/** The period (read once: the report of one closed shift mounts this once) of the shift just closed, read from yesterday's and today's closed shifts. */
export function useClosedPeriod(shiftId: string): ReportPeriod {
  const [period, setPeriod] = useState<ReportPeriod>(LOADING_PERIOD);
  useEffect(() => {
    let current = true;
    readClosedShift(shiftId, new Date()).then(
      (shift) => {
        if (current) setPeriod(readyPeriod(shift.openedAt, shift.closedAt));
      },
      () => {
        if (current) setPeriod(FAILED_PERIOD);
      },
    );
    return () => {
      current = false;
    };
  }, [shiftId]);
  return period;
}
