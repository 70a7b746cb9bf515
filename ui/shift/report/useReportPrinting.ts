import { useState } from "react";
import { flushSync } from "react-dom";
import type { PrintScope } from "./print/ShiftReportPrint";
import { printAvailability, type StoreNameState } from "./print/printAvailability";
import { printFileName } from "./print/printFileName";
import { printWithTitle } from "./print/printWithTitle";
import type { ReportPeriod } from "./reportPeriod";
import type { ShiftReport } from "./reportRecords";

/** The report's printing: whether it may print, the scope on paper, and printing a scope. */
export function useReportPrinting(
  report: ShiftReport,
  period: ReportPeriod,
  store: StoreNameState,
) {
  const [scope, setScope] = useState<PrintScope | null>(null);
  const availability = printAvailability(period, store);

  const print = (next: PrintScope) => {
    const closedAt = period.state === "ready" ? period.closedAt : null;
    if (!availability.available || closedAt === null || store.state !== "ready") return;
    const courier =
      next.kind === "courier" ? report.find((entry) => entry.motoboyId === next.motoboyId) : null;
    if (courier === undefined) return;
    // The document must be in the page before the print dialog takes its picture of it.
    flushSync(() => {
      setScope(next);
    });
    printWithTitle(printFileName(store.name, closedAt, courier === null ? null : courier.name));
  };

  return { scope, availability, print };
}
