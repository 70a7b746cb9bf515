import { createPortal } from "react-dom";
import type { ShiftReport } from "../reportRecords";
import { CourierPage } from "./CourierPage";
import type { PrintHeaderProps } from "./PrintHeader";
import { SummaryPage } from "./SummaryPage";
import "./shiftReportPrint.css";

/** Every courier (with the summary page first), or one courier. */
export type PrintScope = { kind: "all" } | { kind: "courier"; motoboyId: string };

export interface ShiftReportPrintProps {
  report: ShiftReport;
  scope: PrintScope;
  storeName: string;
  openedAt: string | null;
  closedAt: string | null;
}

/**
 * The printed report, placed straight in the page's body so the print style can leave out
 * everything else. Never shown on screen nor read by assistive technology.
 */
export function ShiftReportPrint({
  report,
  scope,
  storeName,
  openedAt,
  closedAt,
}: ShiftReportPrintProps) {
  const header: PrintHeaderProps = { storeName, openedAt, closedAt };
  const couriers =
    scope.kind === "all"
      ? report
      : report.filter((courier) => courier.motoboyId === scope.motoboyId);
  return createPortal(
    <div className="shift-print" aria-hidden="true" hidden>
      {scope.kind === "all" && <SummaryPage report={report} header={header} />}
      {couriers.map((courier) => (
        <CourierPage key={courier.motoboyId} courier={courier} header={header} />
      ))}
    </div>,
    document.body,
  );
}
