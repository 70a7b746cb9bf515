import { Tooltip } from "../../../frame/controls/Tooltip";
import type { FinishedOrder } from "../../data/dashboardLists";
import { OrderTitle } from "../../pending/card/OrderTitle";
import { PILL_ICONS } from "../../pending/card/pillIcons";
import { StatusPill } from "../../pending/card/StatusPill";
import { FinishedCounts } from "./FinishedCounts";
import { deliveredClock, latestFinished, type FinishedCounts as Counts } from "./finishedList";
import "./delivered.css";

export interface FinishedSectionProps {
  finishedOrders: readonly FinishedOrder[];
  counts: Counts;
  onShowAll: () => void;
}

function FinishedLine({ order }: { order: FinishedOrder }) {
  const clock = deliveredClock(order);
  const content = (
    <span className="finished__line-content">
      <OrderTitle order={order} />
      {order.status === "CANCELLED" ? (
        <StatusPill kind="cancelled">Cancelado</StatusPill>
      ) : (
        clock !== null && (
          <span className="finished__time">
            {PILL_ICONS.delivered}
            {clock}
          </span>
        )
      )}
    </span>
  );
  return (
    <li className="finished__line">
      {clock === null ? content : <Tooltip label={`Entregue às ${clock}`}>{content}</Tooltip>}
    </li>
  );
}

/** Under the routes: the latest finished orders and the way to all of them. */
export function FinishedSection({ finishedOrders, counts, onShowAll }: FinishedSectionProps) {
  return (
    <section className="finished" aria-label="Entregues">
      <header className="finished__header">
        <h3 className="finished__heading">Entregues</h3>
        <FinishedCounts counts={counts} />
        {finishedOrders.length > 0 && (
          <button type="button" className="finished__link" onClick={onShowAll}>
            Ver todas
          </button>
        )}
      </header>
      {finishedOrders.length === 0 ? (
        <p className="finished__note">Nenhum pedido entregue.</p>
      ) : (
        <ul className="finished__lines">
          {latestFinished(finishedOrders).map((order) => (
            <FinishedLine key={order.id} order={order} />
          ))}
        </ul>
      )}
    </section>
  );
}
