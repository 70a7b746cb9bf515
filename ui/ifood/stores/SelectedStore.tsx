import type { IfoodErrorNotice } from "../errors/ifoodErrorNotice";
import { OpeningHoursCard } from "../hours/OpeningHoursCard";
import { PausesCard } from "../pauses/PausesCard";
import type { PauseSync } from "../pauses/pauseSync";
import type { IfoodMerchant } from "./merchants";
import { StoreDetailCard } from "./StoreDetailCard";

export interface SelectedStoreProps {
  store: IfoodMerchant;
  sync: PauseSync;
  clock: number;
  detailVersion: number;
  pauseNotice: IfoodErrorNotice | null;
  role: string | null;
  /** The page's "Atualizar". */
  onRefresh: () => void;
  /** Reads the store list again (the store is gone from iFood). */
  onReload: () => void;
}

/** The right side: the store, its pauses and its week, or why the service cannot act for it. */
export function SelectedStore(props: SelectedStoreProps) {
  const { store, sync, clock, role } = props;
  if (!store.linked) {
    return (
      <section className="card" aria-label="Loja">
        <h2 className="card__title">Loja</h2>
        {store.message !== null && <p>{store.message}</p>}
      </section>
    );
  }
  const view = sync.view(store.merchantId, clock);
  return (
    <div className="stores-selected">
      <div className="stores-selected__pair">
        <StoreDetailCard
          merchantId={store.merchantId}
          version={props.detailVersion}
          pauses={view.pauses?.map((entry) => entry.pause) ?? null}
          endPending={view.endPending}
          clock={clock}
          onStoreGone={props.onReload}
        />
        <PausesCard
          merchantId={store.merchantId}
          storeName={store.name}
          sync={sync}
          clock={clock}
          canManage={role === "OWNER" || role === "CASHIER"}
          loadNotice={props.pauseNotice}
          onReload={props.onRefresh}
        />
      </div>
      <OpeningHoursCard
        merchantId={store.merchantId}
        storeName={store.name}
        canEdit={role === "OWNER"}
        onStoreGone={props.onReload}
      />
    </div>
  );
}
