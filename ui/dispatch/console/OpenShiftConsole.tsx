import { useCallback, useMemo, useState } from "react";
import type { ActionRegistry } from "../../service/ActionRegistry";
import { useConnectionState } from "../../service/useConnectionState";
import { useRealtimeChannel } from "../../service/useRealtimeChannel";
import { ReconciliationDialog } from "../../shift/reconciliation/ReconciliationDialog";
import { reconciliationPending } from "../../shift/reconciliation/reconciliationInputs";
import { closeInputsOf } from "../../shift/closing/closeInputs";
import { CloseShiftButton } from "../../shift/closing/CloseShiftButton";
import { CloseShiftDialogs } from "../../shift/closing/CloseShiftDialogs";
import { useCloseShift } from "../../shift/closing/useCloseShift";
import { askValueOf } from "../../shift/schedule/askDailyRate";
import { BannerStack } from "../banners/BannerStack";
import { missingCourierContact } from "../banners/bannerTexts";
import type { DashboardData } from "../data/dashboardData";
import { usePageClock } from "../data/usePageClock";
import { storeName, storePosition, type StoreAnswer } from "../data/useStoreAnswer";
import { DashboardHeader } from "../header/DashboardHeader";
import { useIfoodStatus } from "../header/useIfoodStatus";
import type { Viewer } from "../header/useViewer";
import { needingDecision, type HeldOrder } from "../held/heldOrder";
import { PhotoViewer } from "../photos/PhotoViewer";
import type { PhotoViewerTarget } from "../photos/photoRequest";
import { problemPhotoOf, withGonePhotosCleared } from "../problems/problemPhoto";
import type { DeliveryProblem, Shift } from "../records/types";
import { ConsoleColumns } from "./ConsoleColumns";
import "./console.css";

export const HEADER_CLOCK_MS = 60_000;

export interface OpenShiftConsoleProps {
  shift: Shift;
  data: DashboardData;
  reload: () => Promise<void>;
  registry: ActionRegistry;
  held: HeldOrder[];
  /** "Ver pedidos" of the held-orders banner opens the held-orders window. */
  onShowHeldOrders: () => void;
  store: StoreAnswer;
  viewer: Viewer;
  onRefresh: () => void;
  /** The page clock (10 s). */
  now: number;
  showFailureNotice: (title: string, error: unknown) => Promise<void>;
  /** Keeps the console while this device closes the shift (see useCurrentShift). */
  holdShift: (closing: boolean) => void;
  /** The final report was put away: no shift any more. */
  forgetShift: () => void;
}

/** The open-shift console: header, banners and the three columns; it keeps the channel connected. */
export function OpenShiftConsole(props: OpenShiftConsoleProps) {
  const { shift, data, reload, registry, held, store, viewer } = props;
  const connected = useRealtimeChannel();
  const connection = useConnectionState(connected);
  const ifoodStatus = useIfoodStatus();
  const headerNow = usePageClock(HEADER_CLOCK_MS);
  const isOwner = viewer.role === "OWNER";
  const [gonePhotoIds, setGonePhotoIds] = useState<ReadonlySet<string>>(() => new Set());
  const onPhotoGone = useCallback((problemId: string) => {
    setGonePhotoIds((gone) => (gone.has(problemId) ? gone : new Set([...gone, problemId])));
  }, []);
  const openProblems = useMemo(
    () => withGonePhotosCleared(data.openProblems, gonePhotoIds),
    [data.openProblems, gonePhotoIds],
  );
  const [problemPhoto, setProblemPhoto] = useState<PhotoViewerTarget | null>(null);
  const openProblemPhoto = useCallback((problem: DeliveryProblem) => {
    setProblemPhoto(problemPhotoOf(problem));
  }, []);
  const closeProblemPhoto = useCallback(() => {
    setProblemPhoto(null);
  }, []);
  const [reconciliationOpen, setReconciliationOpen] = useState(false);
  const reconciliation = useMemo(
    () => ({
      pending: reconciliationPending(data),
      onOpen: () => {
        setReconciliationOpen(true);
      },
    }),
    [data],
  );
  const closeReconciliation = useCallback(() => {
    setReconciliationOpen(false);
  }, []);
  const openReconciliation = useCallback(() => {
    setReconciliationOpen(true);
  }, []);
  const closing = useCloseShift({
    shiftId: shift.id,
    reload,
    openReconciliation,
    holdShift: props.holdShift,
    forgetShift: props.forgetShift,
  });
  const position = storePosition(store);
  const latitude = position?.latitude ?? null;
  const longitude = position?.longitude ?? null;
  // One object per position, so the map is not re-rendered for an unchanged store.
  const stablePosition = useMemo(
    () => (latitude === null || longitude === null ? null : { latitude, longitude }),
    [latitude, longitude],
  );
  return (
    <div className="dashboard-console">
      <DashboardHeader
        storeName={storeName(store)}
        connection={connection}
        ifoodStatus={ifoodStatus}
        updating={data.loading && data.status === "ready"}
        refreshing={registry.isRunning("panel")}
        onRefresh={props.onRefresh}
        viewer={viewer}
        reconciliation={reconciliation}
        closeShift={
          <CloseShiftButton
            openedAt={shift.openedAt}
            now={headerNow}
            busy={closing.busy}
            disabled={closing.active || !connected || data.status !== "ready"}
            onPress={() => void closing.start(closeInputsOf(data.lists, held, data.openProblems))}
          />
        }
        schedule={{
          shift,
          roster: data.roster,
          ready: data.status === "ready",
          connected,
          reload,
          storeAskDailyRate: store.kind === "ready" ? askValueOf(store.store) : null,
        }}
      />
      <BannerStack
        shiftOpenedAt={shift.openedAt}
        headerNow={headerNow}
        now={props.now}
        openProblems={openProblems}
        onOpenProblemPhoto={openProblemPhoto}
        heldNeedingDecision={needingDecision(held).length}
        onShowHeldOrders={props.onShowHeldOrders}
        waiting={data.lists.waitingIfoodConfirmation}
        registry={registry}
        connected={connected}
        connection={connection}
        reload={reload}
        courierContactMissing={
          isOwner && store.kind === "ready" && missingCourierContact(store.store)
        }
        dataError={data.error}
      />
      <ConsoleColumns
        shiftId={shift.id}
        lists={data.lists}
        dataStatus={data.status}
        onRetry={() => void registry.run("panel", "retry", reload)}
        reload={reload}
        connected={connected}
        now={props.now}
        registry={registry}
        freeCouriers={data.freeCouriers}
        roster={data.roster}
        heldOrders={held}
        showFailureNotice={props.showFailureNotice}
        openProblems={openProblems}
        gonePhotoIds={gonePhotoIds}
        onPhotoGone={onPhotoGone}
        storePosition={stablePosition}
      />
      {reconciliationOpen && (
        <ReconciliationDialog
          shiftId={shift.id}
          data={data}
          reload={reload}
          showFailureNotice={props.showFailureNotice}
          gonePhotoIds={gonePhotoIds}
          onPhotoGone={onPhotoGone}
          connected={connected}
          onClose={closeReconciliation}
        />
      )}
      <CloseShiftDialogs closing={closing} />
      {problemPhoto !== null && (
        <PhotoViewer target={problemPhoto} onClose={closeProblemPhoto} onGone={onPhotoGone} />
      )}
    </div>
  );
}
