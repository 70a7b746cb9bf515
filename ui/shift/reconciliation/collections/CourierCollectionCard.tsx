import { collectionEntries } from "./collectionEntries";
import { courierPills, groupPillText, groupTotalText } from "./collectionTexts";
import { CollectionOrderRow } from "./CollectionOrderRow";
import type { CourierCollection } from "./courierCollections";

export interface CourierCollectionCardProps {
  courier: CourierCollection;
  saving: ReadonlySet<string>;
  onMark: (orderId: string, collected: boolean) => void;
}

/** What one courier collected: his pills, then his orders, grouped ones boxed together. */
export function CourierCollectionCard({ courier, saving, onMark }: CourierCollectionCardProps) {
  const row = (order: CourierCollection["orders"][number]) => (
    <CollectionOrderRow
      key={order.id}
      order={order}
      saving={saving.has(order.id)}
      onMark={onMark}
    />
  );
  return (
    <article className="recon-card" aria-label={courier.name}>
      <div className="recon-card__top">
        <h4 className="recon-card__name">{courier.name}</h4>
        <div className="recon-card__pills">
          {courierPills(courier.orders).map((pill) => (
            <span key={pill.text} className={`recon-pill recon-pill--${pill.tone}`}>
              {pill.text}
            </span>
          ))}
        </div>
      </div>
      <div className="recon-rows">
        {collectionEntries(courier.orders).map((entry) =>
          entry.kind === "order" ? (
            row(entry.order)
          ) : (
            <div
              key={entry.groupId}
              className="recon-group"
              role="group"
              aria-label="Pedidos da mesma entrega"
            >
              <div className="recon-group__head">
                <span className="recon-pill recon-pill--grouped">
                  {groupPillText(entry.orders.length)}
                </span>
                <span className="recon-group__total">
                  Total do grupo {groupTotalText(entry.orders)}
                </span>
              </div>
              {entry.orders.map(row)}
            </div>
          ),
        )}
      </div>
    </article>
  );
}
