import type { Order } from "../records/types";
import { buildEditCards, NO_MATCH_TEXT } from "./editList";
import type { EditScope } from "./editScope";
import { RouteEditCard } from "./RouteEditCard";

export interface RouteEditListProps {
  scope: EditScope;
  editIds: readonly string[];
  problemOrderIds: ReadonlySet<string>;
  matches: (order: Order) => boolean;
  onToggle: (orderId: string) => void;
}

/** What the pending panel lists while a route is edited: free orders first, then the route's. */
export function RouteEditList(props: RouteEditListProps) {
  const cards = buildEditCards(props.scope, props.editIds, props.problemOrderIds, props.matches);
  if (cards.length === 0) return <p className="route-edit-list__note">{NO_MATCH_TEXT}</p>;
  return (
    <div className="route-edit-list">
      {cards.map((card) => (
        <RouteEditCard key={card.key} card={card} onToggle={props.onToggle} />
      ))}
    </div>
  );
}
