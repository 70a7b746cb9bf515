import type { IfoodDaySummary } from "./daySummary";
import { deliveredTotal, notDispatched, notDispatchedSentence } from "./outcomes";

function Tile({ count, label, tone }: { count: number; label: string; tone?: string }) {
  return (
    <div className="ifood-day-tile">
      <span
        className={
          tone === undefined ? "ifood-day-tile__count" : `ifood-day-tile__count ifood-tone--${tone}`
        }
      >
        {count}
      </span>
      <span className="ifood-day-tile__label">{label}</span>
    </div>
  );
}

/** Received, delivered and cancelled, what is still going on, and what nobody dispatched. */
export function DayOverview({ summary }: { summary: IfoodDaySummary }) {
  const sentence = notDispatchedSentence(notDispatched(summary.orders));
  return (
    <section className="ifood-day-card" aria-label="Resumo do dia">
      <div className="ifood-day-tiles">
        <Tile count={summary.received} label="Recebidos" />
        <Tile count={deliveredTotal(summary)} label="Entregues" tone="success" />
        <Tile count={summary.byOutcome.CANCELLED} label="Cancelados" tone="danger" />
      </div>
      {summary.byOutcome.OPEN > 0 && (
        <p className="ifood-day-card__line">
          <span className="ifood-tone--info">{summary.byOutcome.OPEN}</span> em andamento
        </p>
      )}
      {sentence !== null && <p className="ifood-day-warning">{sentence}</p>}
    </section>
  );
}
