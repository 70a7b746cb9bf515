import { clockTime } from "../../dispatch/data/timeText";
import type { IfoodDaySummary } from "./daySummary";
import {
  FULFILLMENTS,
  fulfillmentLabel,
  NO_STORE_TEXT,
  orderReference,
  ordersFooter,
  outcomeInfo,
  visibleOutcomes,
} from "./outcomes";

function OutcomeTiles({ summary }: { summary: IfoodDaySummary }) {
  return (
    <ul className="ifood-day-outcomes" aria-label="Desfechos">
      {visibleOutcomes(summary).map((outcome) => (
        <li key={outcome.key} className={`ifood-day-tile ifood-tone--${outcome.tone}`}>
          <span className="ifood-day-tile__count">{summary.byOutcome[outcome.key]}</span>
          <span className="ifood-day-tile__label">{outcome.tile}</span>
        </li>
      ))}
    </ul>
  );
}

function StoreTable({ summary }: { summary: IfoodDaySummary }) {
  return (
    <table className="ifood-day-table" aria-label="Por loja no iFood">
      <thead>
        <tr>
          <th>Loja no iFood</th>
          {FULFILLMENTS.map((kind) => (
            <th key={kind.key} className="ifood-day-table__num">
              {kind.label}
            </th>
          ))}
          <th className="ifood-day-table__num">Total</th>
        </tr>
      </thead>
      <tbody>
        {summary.byStore.map((row, index) => (
          <tr key={`${row.storeName ?? ""}-${String(index)}`}>
            <td>{row.storeName ?? NO_STORE_TEXT}</td>
            {FULFILLMENTS.map((kind) => (
              <td key={kind.key} className="ifood-day-table__num">
                {row.byFulfillment[kind.key]}
              </td>
            ))}
            <td className="ifood-day-table__num">{row.received}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

function OrdersTable({ summary }: { summary: IfoodDaySummary }) {
  return (
    <>
      <table className="ifood-day-table" aria-label="Pedidos do dia">
        <thead>
          <tr>
            <th>Pedido</th>
            <th>Chegada</th>
            <th>Loja no iFood</th>
            <th>Tipo</th>
            <th>Desfecho</th>
          </tr>
        </thead>
        <tbody>
          {summary.orders.map((order, index) => {
            const outcome = outcomeInfo(order.outcome);
            return (
              <tr key={`${order.receivedAt}-${String(index)}`}>
                <td className="ifood-day-table__ref">{orderReference(order)}</td>
                <td>{clockTime(order.receivedAt)}</td>
                <td>{order.storeName ?? NO_STORE_TEXT}</td>
                <td>{fulfillmentLabel(order.fulfillment)}</td>
                <td className={`ifood-tone--${outcome.tone}`}>{outcome.badge}</td>
              </tr>
            );
          })}
        </tbody>
      </table>
      <p className="ifood-day-muted">{ordersFooter(summary.orders.length)}</p>
    </>
  );
}

/** Every outcome, the split by iFood store and kind, and the day's orders as they arrived. */
export function DayDetails({ summary }: { summary: IfoodDaySummary }) {
  return (
    <div className="ifood-day-details">
      <OutcomeTiles summary={summary} />
      {summary.byStore.length > 0 && <StoreTable summary={summary} />}
      <OrdersTable summary={summary} />
    </div>
  );
}
