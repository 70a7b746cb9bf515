import { useState } from "react";
import { ShiftReportDialog } from "../report/ShiftReportDialog";
import type { ShiftReport } from "../report/reportRecords";
import { ShiftDailyRatesDialog } from "../schedule/ShiftDailyRatesDialog";
import { CancelledInRouteDialog } from "./CancelledInRouteDialog";
import type { CloseShiftHandle } from "./useCloseShift";
import { useClosedPeriod } from "./useClosedPeriod";

function ClosedReport(props: { shiftId: string; report: ShiftReport; onClose: () => void }) {
  const period = useClosedPeriod(props.shiftId);
  const [expanded, setExpanded] = useState<string | null>(null);
  return (
    <ShiftReportDialog
      report={props.report}
      subtitle="Turno fechado"
      period={period}
      expandedCourierId={expanded}
      onExpandedCourierChange={setExpanded}
      onClose={props.onClose}
    />
  );
}

/** The close sequence's own dialogs: the rates, the cancellations and the final report. */
export function CloseShiftDialogs({ closing }: { closing: CloseShiftHandle }) {
  const { phase, error } = closing.state;
  switch (phase.kind) {
    case "ratesDialog":
      return (
        <ShiftDailyRatesDialog
          rows={phase.rows}
          busy={phase.saving}
          error={error}
          onConfirm={(rates) => void closing.saveRates(phase.rows, rates)}
          onBack={closing.back}
        />
      );
    case "decisionsDialog":
      return (
        <CancelledInRouteDialog
          entries={phase.entries}
          busy={phase.sending}
          onConfirm={(decisions) => void closing.sendDecisions(phase.entries, decisions)}
          onBack={closing.back}
        />
      );
    case "report":
      return (
        <ClosedReport shiftId={phase.shiftId} report={phase.report} onClose={closing.closeReport} />
      );
    default:
      return null;
  }
}
