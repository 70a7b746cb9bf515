import type { PauseSync } from "../pauses/pauseSync";
import type { IfoodMerchant } from "./merchants";
import { StoreStatusPill } from "./StoreStatusPill";
import { storeStatus } from "./storeStatus";

export interface StoreListProps {
  stores: readonly IfoodMerchant[];
  selectedId: string | undefined;
  sync: PauseSync;
  clock: number;
  onSelect: (merchantId: string) => void;
}

/** "Lojas da conta": one button per store with its status as iFood shows it now. */
export function StoreList({ stores, selectedId, sync, clock, onSelect }: StoreListProps) {
  return (
    <section className="card" aria-label="Lojas da conta">
      <h2 className="card__title">Lojas da conta</h2>
      <ul className="stores-list__items">
        {stores.map((store) => {
          const view = sync.view(store.merchantId, clock);
          const status = storeStatus(
            store,
            view.pauses?.map((entry) => entry.pause) ?? null,
            clock,
            view.endPending,
          );
          return (
            <li key={store.merchantId}>
              <button
                type="button"
                className="stores-list__entry"
                aria-pressed={store.merchantId === selectedId}
                onClick={() => {
                  onSelect(store.merchantId);
                }}
              >
                <span className="stores-list__line">
                  <strong>{store.name}</strong>
                  <StoreStatusPill status={status} />
                </span>
                {store.ifoodName !== null &&
                  store.ifoodName.trim() !== "" &&
                  store.ifoodName !== store.name && (
                    <span className="stores-muted">No iFood: {store.ifoodName}</span>
                  )}
                {status.reason !== null && <span className="stores-muted">{status.reason}</span>}
              </button>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
