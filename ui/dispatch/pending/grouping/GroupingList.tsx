import type { GroupingList as Bands } from "../../grouping/groupingList";
import type { Grouping } from "../../grouping/groupingState";
import { unitDueTime } from "../../records/lateness";
import type { Order } from "../../records/types";
import { GroupingCard } from "./GroupingCard";

export interface GroupingListProps {
  grouping: Grouping;
  bands: Bands;
  pending: readonly Order[];
  highlightedId: string | null;
  now: number;
  onToggle: (orderId: string) => void;
}

/** The anchor and the orders that may join it; orders elsewhere under their own heading. */
export function GroupingList({
  grouping,
  bands,
  pending,
  highlightedId,
  now,
  onToggle,
}: GroupingListProps) {
  const chosen = new Set(grouping.ids);
  const card = (order: Order) => (
    <GroupingCard
      key={order.id}
      order={order}
      anchor={order.id === grouping.anchorId}
      chosen={chosen.has(order.id)}
      highlighted={order.id === highlightedId}
      dueAt={unitDueTime([order], pending)}
      now={now}
      onToggle={onToggle}
    />
  );
  return (
    <>
      {bands.leading.map(card)}
      {bands.others.length > 0 && (
        <>
          <h3 className="grouping-list__heading">Outros endereços</h3>
          {bands.others.map(card)}
        </>
      )}
    </>
  );
}
