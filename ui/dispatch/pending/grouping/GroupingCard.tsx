import type { MouseEvent } from "react";
import { PaymentBadge } from "../../../orders/money/PaymentBadge";
import { lateness as latenessOf } from "../../records/lateness";
import { cardReference, neighbourhoodLine } from "../../records/orderText";
import type { Order } from "../../records/types";
import { cardPills } from "../card/cardPills";
import { LatenessBar, LatenessLabel } from "../card/LatenessMark";
import { OrderTitle } from "../card/OrderCard";
import { PhoneChip } from "../card/PhoneChip";
import { RetryPillIcon } from "../card/pillIcons";
import { StatusPill } from "../card/StatusPill";

export interface GroupingCardProps {
  order: Order;
  /** The order the grouping started from: always in, never toggled. */
  anchor: boolean;
  chosen: boolean;
  highlighted: boolean;
  dueAt: string | null;
  now: number;
  onToggle: (orderId: string) => void;
}

const keepFromCard = (event: MouseEvent) => {
  event.stopPropagation();
};

function cardClass({ anchor, chosen, highlighted }: GroupingCardProps): string {
  const classes = ["order-card"];
  if (anchor) classes.push("order-card--anchor");
  else if (chosen) classes.push("order-card--selected");
  if (highlighted) classes.push("order-card--highlighted");
  return classes.join(" ");
}

/** A card while grouping: no menu and no hints; a click chooses the order for the group. */
export function GroupingCard(props: GroupingCardProps) {
  const { order, anchor, chosen, onToggle } = props;
  const late = latenessOf(props.dueAt, order.createdAt, props.now);
  const reference = cardReference(order) ?? "Pedido sem número";
  const toggle = () => {
    if (!anchor) onToggle(order.id);
  };

  return (
    <article
      className={cardClass(props)}
      data-order-ids={order.id}
      aria-label={reference}
      onClick={toggle}
    >
      {anchor && <div className="order-card__anchor-head">Agrupando a partir deste</div>}
      <div className="order-card__main">
        <input
          type="checkbox"
          className="order-card__check order-card__check--grouped"
          checked={anchor || chosen}
          disabled={anchor}
          aria-label={`Agrupar ${reference}`}
          onClick={keepFromCard}
          onChange={toggle}
        />
        <div className="order-card__body">
          <div className="order-card__pills">
            <PaymentBadge order={order} />
            {cardPills(order).map((pill) => (
              <StatusPill
                key={pill.key}
                kind={pill.kind}
                tone={pill.tone}
                detail={pill.detail}
                icon={pill.key === "secondTry" ? RetryPillIcon : undefined}
              >
                {pill.text}
              </StatusPill>
            ))}
          </div>
          <div className="order-card__title">
            <OrderTitle order={order} />
          </div>
          <div className="order-card__second">
            <span className="order-card__neighbourhood">{neighbourhoodLine(order)}</span>
            {late !== null && <LatenessLabel lateness={late} />}
          </div>
          <PhoneChip phone={order.customerPhone} />
        </div>
      </div>
      {late !== null && <LatenessBar lateness={late} />}
    </article>
  );
}
