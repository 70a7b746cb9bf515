import { useState } from "react";
import { Button } from "../../frame/controls/Button";
import { DayDetails } from "./DayDetails";
import { DayNavigation } from "./DayNavigation";
import { DayOverview } from "./DayOverview";
import { todayOf } from "./days";
import { useIfoodDay } from "./useIfoodDay";
import "./byDay.css";

/** "Recebidos do iFood": what became of the iFood orders of one day. */
export function IfoodOrdersByDay() {
  const { day, summary, loading, error, goTo } = useIfoodDay();
  const [detailsOpen, setDetailsOpen] = useState(false);
  const today = todayOf(new Date());
  return (
    <div className="ifood-day">
      <DayNavigation day={day} today={today} onChange={goTo} />
      {error !== "" && (
        <p className="ifood-day-error" role="alert">
          {error}
        </p>
      )}
      {loading && <p className="ifood-day-muted">Carregando…</p>}
      {summary !== null && summary.received === 0 && (
        <p className="ifood-day-muted">Nenhum pedido do iFood neste dia.</p>
      )}
      {summary !== null && summary.received > 0 && (
        <>
          <DayOverview summary={summary} />
          <Button
            variant="secondary"
            size="small"
            aria-expanded={detailsOpen}
            className="ifood-day__toggle"
            onClick={() => {
              setDetailsOpen((open) => !open);
            }}
          >
            {detailsOpen ? "Ocultar detalhes" : "Ver detalhes"}
          </Button>
          {detailsOpen && <DayDetails summary={summary} />}
        </>
      )}
    </div>
  );
}
