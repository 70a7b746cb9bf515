import { memo } from "react";
import { Tooltip } from "../../frame/controls/Tooltip";
import { keepFromCard } from "../pending/card/keepFromCard";
import { OrderTitle } from "../pending/card/OrderTitle";
import { StatusPill } from "../pending/card/StatusPill";
import { cardReference, neighbourhoodLine } from "../records/orderText";
import type { Order } from "../records/types";
import type { EditCard } from "./editList";
import "../cardsAndMenus.css";

export interface RouteEditCardProps {
  card: EditCard;
  onToggle: (orderId: string) => void;
}

function StatePill({ order }: { order: Order }) {
  if (order.status === "DELIVERED") return <StatusPill kind="delivered">Entregue</StatusPill>;
  if (order.status === "CANCELLED") return <StatusPill kind="cancelled">Cancelado</StatusPill>;
  return null;
}

/** One delivery unit of the edit list; a click toggles it unless it holds a locked order. */
export const RouteEditCard = memo(function RouteEditCard({ card, onToggle }: RouteEditCardProps) {
  const { first, orders, lockedReason } = card;
  const locked = lockedReason !== null;
  const others = orders.slice(1);
  const reference = cardReference(first) ?? "Pedido sem número";
  const toggle = () => {
    if (!locked) onToggle(first.id);
  };
  const classes = ["route-edit-card"];
  if (card.checked) classes.push("route-edit-card--checked");
  if (locked) classes.push("route-edit-card--locked");

  const article = (
    <article
      className={classes.join(" ")}
      data-order-ids={orders.map((order) => order.id).join(" ")}
      aria-label={reference}
      onClick={toggle}
    >
      {others.length > 0 && (
        <div className="route-edit-card__group-head">{`${orders.length} pedidos · mesmo endereço`}</div>
      )}
      <div className="route-edit-card__main">
        <input
          type="checkbox"
          className="route-edit-card__check"
          checked={card.checked}
          disabled={locked}
          aria-label={`Selecionar ${cardReference(first) ?? "pedido sem número"}`}
          aria-description={lockedReason ?? undefined}
          onClick={keepFromCard}
          onChange={toggle}
        />
        <div className="route-edit-card__body">
          {(card.hasProblem || first.status === "DELIVERED" || first.status === "CANCELLED") && (
            <div className="route-edit-card__pills">
              {card.hasProblem && <StatusPill tone="problem">Problema aberto</StatusPill>}
              <StatePill order={first} />
            </div>
          )}
          <div className="route-edit-card__title">
            <OrderTitle order={first} />
          </div>
          <div className="route-edit-card__neighbourhood">{neighbourhoodLine(first)}</div>
        </div>
      </div>
      {others.length > 0 && (
        <ul className="route-edit-card__members">
          {others.map((member) => (
            <li key={member.id}>
              <OrderTitle order={member} />
              <StatePill order={member} />
            </li>
          ))}
        </ul>
      )}
    </article>
  );
  return lockedReason === null ? article : <Tooltip label={lockedReason}>{article}</Tooltip>;
});
