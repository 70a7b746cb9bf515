import { useLayoutEffect } from "react";
import { markDataCommitted } from "../data/renderMarks";
import { useAssignSelection } from "../pending/selection/useAssignSelection";
import type { ConsolePanelProps } from "./consolePanelProps";
import { EmptyPane } from "./EmptyPane";
import { PendingColumn } from "./PendingColumn";

/** Pending orders at the left, the delivery map in the middle, the routes at the right. */
export function ConsoleColumns(props: ConsolePanelProps) {
  useLayoutEffect(markDataCommitted, [props.lists]);
  // The route selection lives here so the map and the pending list select alike.
  const selection = useAssignSelection(props.lists.pendingOrders);
  return (
    <main className="console-columns">
      <div className="console-columns__pending">
        <PendingColumn {...props} selection={selection} />
      </div>
      <div className="console-columns__map">
        <EmptyPane title="Mapa" />
      </div>
      <div className="console-columns__routes">
        <EmptyPane title="Em rota" />
      </div>
    </main>
  );
}
