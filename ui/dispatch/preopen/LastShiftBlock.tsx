import { formatMoney } from "../../orders/money/formatMoney";
import { dayAndTime } from "../data/timeText";
import { missingFeesWarning, noClosedShiftText, type LastShiftFacts } from "./lastShift";
import type { Block } from "./usePreOpenBlocks";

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
