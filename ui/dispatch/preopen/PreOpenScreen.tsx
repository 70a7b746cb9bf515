import { Button } from "../../frame/controls/Button";
import type { ActionRegistry } from "../../service/ActionRegistry";
import { ConnectionIndicator } from "../../service/ConnectionIndicator";
import { useConnectionState } from "../../service/useConnectionState";
import { useRealtimeChannel } from "../../service/useRealtimeChannel";
import { OpenDisputesBanner } from "../banners/OpenDisputesBanner";
import { storeName, type StoreAnswer } from "../data/useStoreAnswer";
import { HeaderNavigation } from "../header/HeaderNavigation";
import { useIfoodStatus } from "../header/useIfoodStatus";
import type { Viewer } from "../header/useViewer";
import { ViewerAndLogout } from "../header/ViewerAndLogout";
import type { HeldOrder } from "../held/heldOrder";
import { BeforeOpenBlock } from "./BeforeOpenBlock";
import { HeldOrdersList } from "./HeldOrdersList";
import { IfoodStoresBlock } from "./IfoodStoresBlock";
import { LastShiftBlock } from "./LastShiftBlock";
import { usePreOpenBlocks } from "./usePreOpenBlocks";
import { useOpenShift, type OpenShiftHooks } from "./useOpenShift";
import "../header/header.css";
import "../banners/banners.css";
import "./preopen.css";

export interface PreOpenScreenProps extends OpenShiftHooks {
  store: StoreAnswer;
  reloadStore: () => Promise<void>;
  viewer: Viewer;
  held: readonly HeldOrder[];
  registry: ActionRegistry;
  /** The page's refresh, run after this screen's blocks were read again. */
  refreshPage: () => Promise<unknown>;
  now: number;
}

/** Shown while no shift is open: the last shift, what to check before opening, and "Abrir turno". */
export function PreOpenScreen(props: PreOpenScreenProps) {
  const { store, viewer, held, registry } = props;
  const connected = useRealtimeChannel();
  const connection = useConnectionState(connected);
  const ifoodStatus = useIfoodStatus();
  const blocks = usePreOpenBlocks();
  const opening = useOpenShift(props);
  const refreshing = registry.isRunning("panel");
  const refresh = () =>
    void registry.run("panel", "refresh", async () => {
      await Promise.all([blocks.reload(), props.reloadStore()]);
      await props.refreshPage();
    });

  return (
    <div className="preopen">
      <header className="dashboard-header">
        <div className="dashboard-header__status">
          {storeName(store) !== null && (
            <span className="dashboard-header__store">{storeName(store)}</span>
          )}
          <ConnectionIndicator state={connection} />
        </div>
        <div className="dashboard-header__actions">
          <HeaderNavigation refreshing={refreshing} onRefresh={refresh} />
          <ViewerAndLogout viewer={viewer} alwaysShown />
        </div>
      </header>
      <OpenDisputesBanner />
      <main className="preopen__body">
        <section className="preopen-card" aria-label="Nenhum turno aberto">
          <h1 className="preopen-card__title">Nenhum turno aberto</h1>
          {opening.error !== "" && (
            <p className="preopen-error" role="alert">
              {opening.error}
            </p>
          )}
          <Button
            loading={opening.opening}
            onClick={() => {
              void opening.open();
            }}
          >
            {opening.opening ? "Abrindo…" : "Abrir turno"}
          </Button>
        </section>
        <HeldOrdersList held={held} now={props.now} />
        <div className="preopen__pair">
          <LastShiftBlock block={blocks.lastShift} />
          <BeforeOpenBlock store={store} couriers={blocks.couriers} />
        </div>
        <IfoodStoresBlock state={ifoodStatus} connected={connected} />
      </main>
    </div>
  );
}
