import { lateness as latenessOf } from "../../records/lateness";
import { cardReference } from "../../records/orderText";
import type { Order } from "../../records/types";
import { keepFromCard } from "../card/keepFromCard";
import { LatenessBar } from "../card/LatenessMark";
import { OrderCardBody } from "../card/OrderCardBody";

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
        <OrderCardBody order={order} lateness={late} />
      </div>
      {late !== null && <LatenessBar lateness={late} />}
    </article>
  );
}
