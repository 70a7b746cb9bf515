import { normalizeClosedShiftSummary } from "../../../dispatch/records/normalize";
import { normalizeShiftReport, type CourierReport, type ShiftReport } from "../reportRecords";
import closeAnswer from "./closeAnswer.json";
import closedShifts from "./closedShifts.json";
import ifoodSummary from "./ifoodSummary.json";
import openShiftReport from "./openShiftReport.json";

// The answers recorded from a real service (see playEvening.ts for the evening they tell).

/** The report read while the shift was open: Ana's M5 still has no fee. */
export const openReport: ShiftReport = normalizeShiftReport(openShiftReport);
/** The report the close answered: every fee informed. */
export const finalReport: ShiftReport = normalizeShiftReport(closeAnswer);
export const rawFinalReport: unknown = closeAnswer;
export const closedShift = normalizeClosedShiftSummary(closedShifts[0]);
export const rawClosedShifts: unknown = closedShifts;
export const rawIfoodSummary: unknown = ifoodSummary;

export function courierNamed(report: ShiftReport, name: string): CourierReport {
  const found = report.find((courier) => courier.name === name);
  if (found === undefined) throw new Error(`no courier ${name} in the report`);
  return found;
}
