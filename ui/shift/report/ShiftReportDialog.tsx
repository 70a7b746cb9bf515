import { useEffect } from "react";
import { Button } from "../../frame/controls/Button";
import { ModalFrame } from "../../frame/dialog/ModalFrame";
import type { ModalLook } from "../../frame/dialog/modalLooks";
import { supportTrail } from "../../frame/supportTrail";
import { formatMoney } from "../../orders/money/formatMoney";
import { toCents } from "../../orders/money/parseMoney";
import { CourierReportCard } from "./CourierReportCard";
import { PdfButton } from "./PdfButton";
import { ShiftReportPrint } from "./print/ShiftReportPrint";
import { missingFeeNote, partialNote, shiftTotal, totalMissingFees } from "./reportFigures";
import { DEFAULT_SUBTITLE, type ReportPeriod } from "./reportPeriod";
import type { ShiftReport } from "./reportRecords";
import { useReportPrinting } from "./useReportPrinting";
import { useStoreName } from "./useStoreName";
import "./shiftReportDialog.css";

export interface ShiftReportDialogProps {
  /** The final report, normalised (`normalizeShiftReport`). */
  report: ShiftReport;
  /** "Turno fechado" when not given. */
  subtitle?: string;
  /** The shift's opening and closing; printing waits for it. */
  period: ReportPeriod;
  /** The courier whose deliveries are open, kept by the caller; null for none. */
  expandedCourierId: string | null;
  onExpandedCourierChange: (motoboyId: string | null) => void;
  onClose: () => void;
}

const REPORT_LOOK: ModalLook = {
  panel: "report-dialog",
  header: "report-dialog__header",
  title: "report-dialog__title",
  subtitle: "report-dialog__subtitle",
  body: "report-dialog__body",
  footer: "report-dialog__footer",
};

function ShiftTotals({ report }: { report: ShiftReport }) {
  const total = shiftTotal(report);
  const missing = totalMissingFees(report);
  const partial = partialNote(report);
  return (
    <div className="report-dialog__totals">
      <p className="report-dialog__grand">
        <span>Total do turno</span>
        <span className={toCents(total) < 0 ? "report-tone--danger" : undefined}>
          {formatMoney(total)}
        </span>
      </p>
      {missing > 0 && <p className="report-tone--warning">{missingFeeNote(missing)}</p>}
      {partial !== null && <p className="report-tone--warning">{partial}</p>}
    </div>
  );
}

/** "Relatório do turno": what the store owes each courier, on screen and as a PDF. */
export function ShiftReportDialog(props: ShiftReportDialogProps) {
  const { report, period, expandedCourierId, onExpandedCourierChange, onClose } = props;
  const store = useStoreName();
  const printing = useReportPrinting(report, period, store);

  useEffect(() => {
    supportTrail.window("Relatório do turno");
  }, []);

  return (
    <ModalFrame
      title="Relatório do turno"
      subtitle={props.subtitle ?? DEFAULT_SUBTITLE}
      look={REPORT_LOOK}
      // Closed by its button or Escape only: a press beside it is no reason to leave the report.
      closeOnBackdrop={false}
      onClose={onClose}
      footer={
        <>
          {report.length > 0 && (
            <PdfButton
              label="Gerar PDF de todos"
              availability={printing.availability}
              onPrint={() => {
                printing.print({ kind: "all" });
              }}
            />
          )}
          <Button onClick={onClose}>Fechar</Button>
        </>
      }
      overlay={
        printing.scope !== null &&
        store.state === "ready" && (
          <ShiftReportPrint
            report={report}
            scope={printing.scope}
            storeName={store.name}
            openedAt={period.openedAt}
            closedAt={period.closedAt}
          />
        )
      }
    >
      {report.length === 0 ? (
        <p className="report-dialog__empty">Nenhum motoboy neste turno.</p>
      ) : (
        <>
          {report.map((courier) => (
            <CourierReportCard
              key={courier.motoboyId}
              courier={courier}
              expanded={expandedCourierId === courier.motoboyId}
              onToggle={() => {
                onExpandedCourierChange(
                  expandedCourierId === courier.motoboyId ? null : courier.motoboyId,
                );
              }}
              printing={printing.availability}
              onPrint={() => {
                printing.print({ kind: "courier", motoboyId: courier.motoboyId });
              }}
            />
          ))}
          <ShiftTotals report={report} />
        </>
      )}
    </ModalFrame>
  );
}
