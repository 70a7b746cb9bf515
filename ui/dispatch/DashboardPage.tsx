import { useCallback } from "react";
import "../frame/screens.css";
import { useActionRegistry } from "../service/useActionRegistry";
import { OpenShiftConsole } from "./console/OpenShiftConsole";
import { useFailureNotice } from "./console/useFailureNotice";
import { chooseFace } from "./data/faces";
import { useCurrentShift } from "./data/useCurrentShift";
import { useDashboardData } from "./data/useDashboardData";
import { usePageClock } from "./data/usePageClock";
import { useShiftWatcher } from "./data/useShiftWatcher";
import { useStoreAnswer } from "./data/useStoreAnswer";
import { useViewer } from "./header/useViewer";
import { HeldOrdersDialog } from "./held/HeldOrdersDialog";
import { useHeldOrders } from "./held/useHeldOrders";
import { useHeldOrdersWindow } from "./held/useHeldOrdersWindow";
import { PreOpenScreen } from "./preopen/PreOpenScreen";
import { ShiftLoadErrorScreen } from "./shiftError/ShiftLoadErrorScreen";

/** `/dashboard`: where a store runs its shift, in one of four faces. */
export function DashboardPage() {
  const registry = useActionRegistry();
  const currentShift = useCurrentShift();
  const { shift, loading, loadError } = currentShift.state;
  const face = chooseFace({ shiftLoading: loading, shift, loadError });
  useShiftWatcher(currentShift.read, face === "load-error");
  const { data, reload } = useDashboardData(shift?.id ?? null);
  const held = useHeldOrders();
  const store = useStoreAnswer();
  const viewer = useViewer();
  const now = usePageClock();
  const showFailureNotice = useFailureNotice(shift !== null ? reload : null);
  const heldWindow = useHeldOrdersWindow(held.held);
  const { reload: reloadHeld } = held;
  const { showIfWaiting } = heldWindow;
  // Right after a shift was opened, the orders that waited for it ask for a decision.
  const reloadHeldAfterOpening = useCallback(async () => {
    showIfWaiting(await reloadHeld());
  }, [reloadHeld, showIfWaiting]);
  const heldChanged = useCallback(
    () => Promise.all([reloadHeld(), shift !== null ? reload() : Promise.resolve()]),
    [reloadHeld, reload, shift],
  );

  const refreshAll = useCallback(
    () =>
      Promise.all([
        currentShift.read("refresh"),
        held.reload(),
        shift !== null ? reload() : Promise.resolve(),
      ]),
    [currentShift, held, reload, shift],
  );
  const refresh = () => void registry.run("panel", "refresh", refreshAll);

  switch (face) {
    case "loading":
      return (
        <div className="full-screen full-screen--centred" aria-busy="true">
          <p>Carregando…</p>
        </div>
      );
    case "load-error":
      return (
        <ShiftLoadErrorScreen
          error={loadError}
          retrying={registry.isRunning("panel")}
          onRetry={() =>
            void registry.run("panel", "retry-shift", () => currentShift.read("refresh"))
          }
        />
      );
    case "pre-open":
      return (
        <PreOpenScreen
          store={store.answer}
          reloadStore={store.reload}
          viewer={viewer}
          held={held.held}
          registry={registry}
          refreshPage={refreshAll}
          now={now}
          adopt={currentShift.adopt}
          rereadShift={() => currentShift.read("refresh")}
          reloadHeld={reloadHeldAfterOpening}
        />
      );
    case "console":
      return shift === null ? null : (
        <>
          <OpenShiftConsole
            shift={shift}
            data={data}
            reload={reload}
            registry={registry}
            held={held.held}
            onShowHeldOrders={heldWindow.show}
            store={store.answer}
            viewer={viewer}
            onRefresh={refresh}
            now={now}
            showFailureNotice={showFailureNotice}
            holdShift={currentShift.holdWhileClosing}
            forgetShift={currentShift.forget}
          />
          {heldWindow.open && (
            <HeldOrdersDialog
              held={held.held}
              shiftOpen
              onChanged={heldChanged}
              onClose={heldWindow.close}
            />
          )}
        </>
      );
  }
}
