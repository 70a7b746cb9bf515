import { memo, useRef } from "react";
import { Button } from "../../../frame/controls/Button";
import { IconButton } from "../../../frame/controls/IconButton";
import { PaymentBadge } from "../../../orders/money/PaymentBadge";
import type { CardHint } from "../../grouping/cardHints";
import { lateness as latenessOf } from "../../records/lateness";
import { cardReference } from "../../records/orderText";
import type { Order } from "../../records/types";
import type { PendingCard } from "../list/pendingCards";
import { CardMenu } from "./CardMenu";
import type { CardMenuItem } from "./cardMenuItems";
import { keepFromCard } from "./keepFromCard";
import { LatenessBar } from "./LatenessMark";
import { NearbyHint } from "./NearbyHint";
import { OrderCardBody } from "./OrderCardBody";
import { OrderTitle } from "./OrderTitle";
import "../../cardsAndMenus.css";
import "./orderCard.css";

/** What a card asks of its panel; one stable object for every card (see `sameCardProps`). */
export interface CardActions {
  toggleSelected: (orderId: string) => void;
  toggleMenu: (orderId: string) => void;
  closeMenu: () => void;
  chooseMenuItem: (order: Order, item: CardMenuItem) => void;
  dismiss: (orderId: string) => void;
  startGrouping: (orderId: string) => void;
  ungroup: (groupId: string) => void;
}

export interface OrderCardProps {
  card: PendingCard;
  /** When the unit is due (a group: its latest deadline among the pending orders). */
  dueAt: string | null;
  now: number;
  selected: boolean;
  highlighted: boolean;
  connected: boolean;
  menuItems: CardMenuItem[];
  menuOpen: boolean;
  actions: CardActions;
  dismissing: boolean;
  /** Orders that may go to the same place, for a single card; null hides the block. */
  hint: CardHint | null;
  ungrouping: boolean;
}

function cardClass(main: Order, grouped: boolean, selected: boolean, highlighted: boolean) {
  const classes = ["order-card"];
  if (main.status === "CANCELLED") classes.push("order-card--cancelled");
  else if (selected) classes.push("order-card--selected");
  else if (grouped) classes.push("order-card--grouped");
  if (highlighted) classes.push("order-card--highlighted");
  return classes.join(" ");
}

const sameItems = <T,>(a: readonly T[], b: readonly T[]) =>
  a.length === b.length && a.every((item, index) => item === b[index]);

/**
 * A reload rebuilds every card's props; a card whose orders (kept as the same objects when
 * unchanged) and flags are the same does not render again, so a reload of a long list only
 * renders the cards that changed.
 */
export function sameCardProps(a: OrderCardProps, b: OrderCardProps): boolean {
  return (
    a.card.main === b.card.main &&
    sameItems(a.card.others, b.card.others) &&
    sameItems(a.menuItems, b.menuItems) &&
    a.dueAt === b.dueAt &&
    a.now === b.now &&
    a.selected === b.selected &&
    a.highlighted === b.highlighted &&
    a.connected === b.connected &&
    a.menuOpen === b.menuOpen &&
    a.actions === b.actions &&
    a.dismissing === b.dismissing &&
    a.hint === b.hint &&
    a.ungrouping === b.ungrouping
  );
}

/** One pending delivery unit. A click anywhere on it (but its controls) toggles its selection. */
export const OrderCard = memo(function OrderCard(props: OrderCardProps) {
  const { card, selected, highlighted, connected, actions } = props;
  const { main, others } = card;
  const menuButtonRef = useRef<HTMLSpanElement>(null);
  const cancelled = main.status === "CANCELLED";
  const grouped = others.length > 0;
  const unitOrders = [main, ...others];
  const late = cancelled ? null : latenessOf(props.dueAt, main.createdAt, props.now);
  const toggleSelected = () => {
    actions.toggleSelected(main.id);
  };

  return (
    <article
      className={cardClass(main, grouped, selected, highlighted)}
      data-order-ids={unitOrders.map((order) => order.id).join(" ")}
      aria-label={cardReference(main) ?? "Pedido sem número"}
      onClick={cancelled ? undefined : toggleSelected}
    >
      {cancelled && (
        <div className="order-card__cancelled-head">
          <span>Pedido cancelado</span>
          <span onClick={keepFromCard}>
            <IconButton
              label="Dispensar após recolher o pedido impresso"
              icon={<span aria-hidden="true">✕</span>}
              disabled={!connected || props.dismissing}
              onClick={() => {
                actions.dismiss(main.id);
              }}
            />
          </span>
        </div>
      )}
      {grouped && (
        <div className="order-card__group-head">
          <span>{`${unitOrders.length} pedidos · mesmo endereço`}</span>
          <span onClick={keepFromCard}>
            <Button
              variant="outline"
              size="small"
              disabled={!connected || props.ungrouping || main.groupId === null}
              onClick={() => {
                if (main.groupId !== null) actions.ungroup(main.groupId);
              }}
            >
              Desagrupar
            </Button>
          </span>
        </div>
      )}
      <div className="order-card__main">
        <input
          type="checkbox"
          className="order-card__check"
          checked={selected}
          disabled={cancelled}
          aria-label={`Selecionar ${cardReference(main) ?? "pedido sem número"}`}
          onClick={keepFromCard}
          onChange={toggleSelected}
        />
        <OrderCardBody order={main} lateness={late} plain={cancelled} />
        {!cancelled && (
          <span ref={menuButtonRef} className="order-card__menu-button" onClick={keepFromCard}>
            <IconButton
              label="Mais opções do pedido"
              aria-haspopup="menu"
              aria-expanded={props.menuOpen}
              icon={<span aria-hidden="true">⋯</span>}
              onClick={() => {
                if (connected) actions.toggleMenu(main.id);
              }}
            />
          </span>
        )}
      </div>
      {grouped && (
        <ul className="order-card__members">
          {others.map((member) => (
            <li key={member.id}>
              {member.status !== "CANCELLED" && <PaymentBadge order={member} />}
              <OrderTitle order={member} />
            </li>
          ))}
        </ul>
      )}
      {!grouped && !cancelled && props.hint !== null && (
        <NearbyHint
          hint={props.hint}
          onGroup={() => {
            actions.startGrouping(main.id);
          }}
        />
      )}
      {late !== null && <LatenessBar lateness={late} />}
      {props.menuOpen && !cancelled && (
        <CardMenu
          items={props.menuItems}
          anchorRef={menuButtonRef}
          onChoose={(item) => {
            actions.chooseMenuItem(main, item);
          }}
          onClose={actions.closeMenu}
        />
      )}
    </article>
  );
}, sameCardProps);
