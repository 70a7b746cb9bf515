import "./routeActions.css";
import { StatusPill } from "../pending/card/StatusPill";
import { addressLine, displayReference } from "../records/orderText";
import type { Order } from "../records/types";

/** The orders under an open delivery problem, one row each, as confirmation dialogs list them. */
export function ProblemOrdersNotice({ orders }: { orders: readonly Order[] }) {
  return (
    <ul className="route-action-notice route-action-notice--list">
      {orders.map((order) => {
        const address = addressLine(order);
        const neighbourhood = order.neighborhood.trim();
        return (
          <li key={order.id} className="route-action-notice__order">
            <StatusPill tone="problem">Problema aberto</StatusPill>
            <span className="route-action-notice__reference">
              {displayReference(order, "alone")}
            </span>
            <span>{address === "" ? "Rua não informada" : address}</span>
            {neighbourhood !== "" && (
              <span className="route-action-notice__muted">{neighbourhood}</span>
            )}
          </li>
        );
      })}
    </ul>
  );
}
