import { useState } from "react";
import { SupportLine } from "../frame/SupportLine";
import { currentRole } from "../service/session";
import { IfoodNoticeBox } from "./errors/IfoodNoticeBox";
import type { IfoodMerchant } from "./stores/merchants";
import { selectedStore } from "./stores/pageState";
import { SelectedStore } from "./stores/SelectedStore";
import { StoreList } from "./stores/StoreList";
import { StoresHeader } from "./stores/StoresHeader";
import { useStoresPage } from "./stores/useStoresPage";
import "../frame/cards.css";
import "./stores/storesPage.css";

/** /lojas-ifood: the account's iFood stores, their status, pauses and opening hours. */
export function IfoodStoresPage() {
  const page = useStoresPage();
  const { state } = page;
  const [selectedId, setSelectedId] = useState<string | null>(null);
  return (
    <div className="full-screen stores-page">
      <StoresHeader refreshing={state.refreshing} onRefresh={page.refresh} />
      <main className="stores-body">
        {state.refreshNotice !== null && (
          <IfoodNoticeBox notice={state.refreshNotice} onRetry={page.load} />
        )}
        {state.view.kind === "loading" && <p className="stores-muted">Carregando…</p>}
        {state.view.kind === "error" && (
          <IfoodNoticeBox notice={state.view.notice} onRetry={page.load} />
        )}
        {state.view.kind === "ready" && state.view.stores.length === 0 && (
          <section className="card stores-empty">
            <p className="stores-empty__title">Nenhuma loja do iFood conectada ainda.</p>
            <p>
              Sem loja conectada, os pedidos do iFood não chegam e não há pausa nem horário para
              mostrar. Para conectar, fale com o suporte.
            </p>
            <SupportLine className="stores-muted" />
          </section>
        )}
        {state.view.kind === "ready" && state.view.stores.length > 0 && (
          <ReadyBody
            page={page}
            stores={state.view.stores}
            selectedId={selectedId}
            onSelect={setSelectedId}
          />
        )}
      </main>
    </div>
  );
}

interface ReadyBodyProps {
  page: ReturnType<typeof useStoresPage>;
  stores: readonly IfoodMerchant[];
  selectedId: string | null;
  onSelect: (merchantId: string) => void;
}

function ReadyBody({ page, stores, selectedId, onSelect }: ReadyBodyProps) {
  const store = selectedStore(stores, selectedId);
  return (
    <div className="stores-columns">
      <StoreList
        stores={stores}
        selectedId={store?.merchantId}
        sync={page.sync}
        clock={page.clock}
        onSelect={onSelect}
      />
      {store !== undefined && (
        // Another store starts the right side afresh.
        <SelectedStore
          key={store.merchantId}
          store={store}
          sync={page.sync}
          clock={page.clock}
          detailVersion={page.detailVersion}
          pauseNotice={page.state.pauseNotices[store.merchantId] ?? null}
          role={currentRole()}
          onRefresh={page.refresh}
          onReload={page.load}
        />
      )}
    </div>
  );
}
