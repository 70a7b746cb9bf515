import { useState } from "react";
import { formatMoney } from "../../orders/money/formatMoney";
import { periodSubtitle, readyPeriod } from "../../shift/report/reportPeriod";
import { ShiftReportDialog } from "../../shift/report/ShiftReportDialog";
import { dayAndTime } from "../data/timeText";
import { missingFeesWarning, noClosedShiftText, type LastShiftFacts } from "./lastShift";
import type { Block } from "./usePreOpenBlocks";

function LastShiftReport({ facts }: { facts: LastShiftFacts }) {
  const [open, setOpen] = useState(false);
  const [expandedCourierId, setExpandedCourierId] = useState<string | null>(null);
  const { shift } = facts;
  return (
    <>
      <button
        type="button"
        className="preopen-link"
        onClick={() => {
          setExpandedCourierId(null);
          setOpen(true);
        }}
      >
        Relatório do turno
      </button>
      {open && (
        <ShiftReportDialog
          report={facts.report}
          subtitle={periodSubtitle(shift.openedAt, shift.closedAt)}
          period={readyPeriod(shift.openedAt, shift.closedAt)}
          expandedCourierId={expandedCourierId}
          onExpandedCourierChange={setExpandedCourierId}
          onClose={() => {
            setOpen(false);
          }}
        />
      )}
    </>
  );
}

function LastShiftRows({ facts }: { facts: LastShiftFacts }) {
  return (
    <>
      <dl className="preopen-rows">
        <dt>Abertura</dt>
        <dd>{dayAndTime(facts.shift.openedAt)}</dd>
        <dt>Fechamento</dt>
        <dd>{dayAndTime(facts.shift.closedAt)}</dd>
        <dt>Entregas</dt>
        <dd>{facts.deliveries}</dd>
        <dt>Taxas de entrega</dt>
        <dd>
          <strong>{formatMoney(facts.feeTotalCents / 100)}</strong>
        </dd>
      </dl>
      {facts.missingFees > 0 && (
        <p className="preopen-warning">{missingFeesWarning(facts.missingFees)}</p>
      )}
      <LastShiftReport facts={facts} />
    </>
  );
}

/** "Último turno": the last shift closed in the last 62 days. */
export function LastShiftBlock({ block }: { block: Block<LastShiftFacts | null> }) {
  return (
    <section className="preopen-block" aria-label="Último turno">
      <h2 className="preopen-block__title">Último turno</h2>
      {block.kind === "loading" && <p className="preopen-muted">Carregando…</p>}
      {block.kind === "failed" && (
        <p className="preopen-error">Não foi possível carregar o último turno.</p>
      )}
      {block.kind === "ready" &&
        (block.value === null ? (
          <p className="preopen-muted">{noClosedShiftText()}</p>
        ) : (
          <LastShiftRows facts={block.value} />
        ))}
    </section>
  );
}
