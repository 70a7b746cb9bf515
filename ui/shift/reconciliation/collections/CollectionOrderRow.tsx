import { useWritesOffline } from "../connection";
import { OrderReference } from "../OrderReference";
import { collectionChip } from "./collectionTexts";
import type { CollectionOrder } from "./courierCollections";

export interface CollectionOrderRowProps {
  order: CollectionOrder;
  saving: boolean;
  onMark: (orderId: string, collected: boolean) => void;
}

/** One amount: its box (handed over), number and address, and what was collected. */
export function CollectionOrderRow({ order, saving, onMark }: CollectionOrderRowProps) {
  const chip = collectionChip(order);
  const offline = useWritesOffline();
  return (
    <div className={order.collected ? "recon-row recon-row--collected" : "recon-row"}>
      <label className="recon-row__label">
        <input
          type="checkbox"
          checked={order.collected}
          disabled={saving || offline}
          onChange={(event) => {
            onMark(order.id, event.currentTarget.checked);
          }}
        />
        <OrderReference order={order} />
        <span className="recon-row__address">{order.label}</span>
      </label>
      <span className={`recon-chip recon-chip--${chip.tone}`}>
        {chip.rows === null
          ? chip.line
          : chip.rows.map((row) => (
              <span key={row.label} className="recon-chip__row">
                {row.label} {row.value}
              </span>
            ))}
      </span>
    </div>
  );
}
