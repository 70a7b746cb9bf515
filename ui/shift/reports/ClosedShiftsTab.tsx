import { useState } from "react";
import { periodSubtitle, readyPeriod } from "../report/reportPeriod";
import { ShiftReportDialog } from "../report/ShiftReportDialog";
import { ClosedShiftsTable } from "./ClosedShiftsTable";
import { MonthSelector } from "./MonthSelector";
import type { useClosedShifts } from "./useClosedShifts";

/** "Turnos fechados": the month's closed shifts and their reports. */
export function ClosedShiftsTab({ closed }: { closed: ReturnType<typeof useClosedShifts> }) {
  const [expandedCourierId, setExpandedCourierId] = useState<string | null>(null);
  const { shifts, loading, error, opened } = closed;
  return (
    <div className="reports-tab">
      <MonthSelector month={closed.month} onChange={closed.changeMonth} />
      {error !== "" && (
        <p className="reports-error" role="alert">
          {error}
        </p>
      )}
      {!loading && error === "" && shifts.length === 0 && (
        <p className="reports-muted">Nenhum turno fechado neste mês.</p>
      )}
      {shifts.length > 0 && (
        <ClosedShiftsTable
          shifts={shifts}
          openingId={closed.openingId}
          onOpen={(shift) => {
            setExpandedCourierId(null);
            void closed.openReport(shift);
          }}
        />
      )}
      {opened !== null && (
        <ShiftReportDialog
          report={opened.report}
          subtitle={periodSubtitle(opened.shift.openedAt, opened.shift.closedAt)}
          period={readyPeriod(opened.shift.openedAt, opened.shift.closedAt)}
          expandedCourierId={expandedCourierId}
          onExpandedCourierChange={setExpandedCourierId}
          onClose={closed.closeReport}
        />
      )}
    </div>
  );
}
