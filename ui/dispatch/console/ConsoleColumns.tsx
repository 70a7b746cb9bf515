import { useLayoutEffect } from "react";
import { markDataCommitted } from "../data/renderMarks";
import type { ConsolePanelProps } from "./consolePanelProps";
import { EmptyPane } from "./EmptyPane";
import { PendingColumn } from "./PendingColumn";

/** Pending orders at the left, the delivery map in the middle, the routes at the right. */
export function ConsoleColumns(props: ConsolePanelProps) {
  useLayoutEffect(markDataCommitted, [props.lists]);
  return (
    <main className="console-columns">
      <div className="console-columns__pending">
        <PendingColumn {...props} />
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
