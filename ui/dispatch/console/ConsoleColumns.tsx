import { useLayoutEffect } from "react";
import { markDataCommitted } from "../data/renderMarks";
import { DeliveryMap } from "../map/DeliveryMap";
import { RoutesColumn } from "../routes/RoutesColumn";
import { WaitingRoutesSection } from "../waiting/WaitingRoutesSection";
import type { ConsolePanelProps } from "./consolePanelProps";
import { PendingColumn } from "./PendingColumn";
import { useConsoleState } from "./useConsoleState";

/** Pending orders at the left, the delivery map in the middle, the routes at the right. */
export function ConsoleColumns(props: ConsolePanelProps) {
  useLayoutEffect(markDataCommitted, [props.lists]);
  const state = useConsoleState(props);
  const routeProps = {
    connected: props.connected,
    registry: props.registry,
    reload: props.reload,
    showFailureNotice: props.showFailureNotice,
    onEditRoute: state.editing.start,
    problemOrderIds: state.problemOrderIds,
    highlightedOrderId: state.highlightedOrderId,
  };
  return (
    <main className="console-columns">
      <div className="console-columns__pending">
        <PendingColumn
          {...props}
          selection={state.selection}
          takeover={state.editing.takeover}
          waitingSection={<WaitingRoutesSection lists={props.lists} {...routeProps} />}
          onHighlightChange={state.onHighlightChange}
        />
      </div>
      <div className="console-columns__map">
        <DeliveryMap
          orders={state.mapOrders}
          storeLatitude={props.storePosition?.latitude ?? null}
          storeLongitude={props.storePosition?.longitude ?? null}
          fitKey={props.shiftId}
          onSelect={state.selection.toggleFromMap}
        />
      </div>
      <div className="console-columns__routes">
        <RoutesColumn
          lists={props.lists}
          dataStatus={props.dataStatus}
          onRetry={props.onRetry}
          {...routeProps}
        />
      </div>
    </main>
  );
}
