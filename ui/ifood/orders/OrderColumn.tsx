import { HeldOrderCard } from "../../dispatch/held/HeldOrderCard";
import type { HeldOrder } from "../../dispatch/held/heldOrder";
import type { ColumnItem, IfoodOrderColumn } from "./columns";
import { IfoodOrderCard } from "./IfoodOrderCard";

export interface OrderColumnProps {
  column: IfoodOrderColumn;
  items: readonly ColumnItem[];
  selectedId: string | null;
  now: number;
  onToggle: (orderId: string) => void;
  onChanged: () => unknown;
  onRequestHeldCancellation: (order: HeldOrder) => void;
}

/** One stage: its title and count, then its cards (scrolling by itself), or why it is empty. */
export function OrderColumn({
  column,
  items,
  selectedId,
  now,
  onToggle,
  onChanged,
  onRequestHeldCancellation,
}: OrderColumnProps) {
  return (
    <section className="ifood-column" aria-label={column.title}>
      <h2 className="ifood-column__title">
        {column.title} <span className="ifood-column__count">{items.length}</span>
      </h2>
      <div className="ifood-column__list">
        {items.length === 0 ? (
          <div className="ifood-column__empty">
            <p>{column.emptyLine}</p>
            <p className="ifood-column__hint">{column.emptyHint}</p>
          </div>
        ) : (
          items.map((item) =>
            item.kind === "order" ? (
              <IfoodOrderCard
                key={`order-${item.order.id}`}
                order={item.order}
                selected={item.order.id === selectedId}
                now={now}
                onToggle={onToggle}
                onChanged={onChanged}
              />
            ) : (
              <HeldOrderCard
                key={`held-${item.order.id}`}
                order={item.order}
                shiftOpen
                now={now}
                onChanged={onChanged}
                onRequestCancellation={onRequestHeldCancellation}
              />
            ),
          )
        )}
      </div>
    </section>
  );
}
