import type { ActionRegistry } from "../../../service/ActionRegistry";
import type { CardHint } from "../../grouping/cardHints";
import { unitDueTime } from "../../records/lateness";
import type { Order } from "../../records/types";
import { cardMenuItems } from "../card/cardMenuItems";
import { OrderCard, type CardActions } from "../card/OrderCard";
import { ungroupKey } from "../grouping/useGroupActions";
import type { PendingCard } from "./pendingCards";

export interface CardListProps {
  cards: readonly PendingCard[];
  pending: readonly Order[];
  now: number;
  selected: ReadonlySet<string>;
  highlighted: string | null;
  connected: boolean;
  gonePhotos: ReadonlySet<string>;
  openMenuId: string | null;
  actions: CardActions;
  registry: ActionRegistry;
  hints: ReadonlyMap<string, CardHint>;
}

/** The normal list: one card per pending delivery unit. */
export function CardList(props: CardListProps) {
  const { pending, registry } = props;
  return props.cards.map((card) => (
    <OrderCard
      key={card.main.id}
      card={card}
      dueAt={unitDueTime([card.main, ...card.others], pending)}
      now={props.now}
      selected={props.selected.has(card.main.id)}
      highlighted={[card.main, ...card.others].some((order) => order.id === props.highlighted)}
      connected={props.connected}
      menuItems={cardMenuItems(card.main, props.gonePhotos)}
      menuOpen={props.openMenuId === card.main.id}
      actions={props.actions}
      dismissing={registry.isRunning(card.main.id)}
      hint={card.others.length === 0 ? (props.hints.get(card.main.id) ?? null) : null}
      ungrouping={card.main.groupId !== null && registry.isRunning(ungroupKey(card.main.groupId))}
    />
  ));
}
