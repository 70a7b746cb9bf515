import { useCallback, useMemo, useState } from "react";
import { mapOrders } from "../map/mapOrders";
import { useAssignSelection } from "../pending/selection/useAssignSelection";
import { problemOrderIds } from "../problems/problemOrders";
import { useRouteEditing } from "../routeEdit/useRouteEditing";
import type { ConsolePanelProps } from "./consolePanelProps";

/**
 * What the console's columns share: the route selection (the list and the map select alike),
 * the route being edited, the order the search points at and the orders with an open problem.
 */
export function useConsoleState(props: ConsolePanelProps) {
  const { lists } = props;
  const selection = useAssignSelection(lists.pendingOrders);
  const { dispatch: dispatchSelection } = selection;
  const problemIds = useMemo(() => problemOrderIds(props.openProblems), [props.openProblems]);
  const [highlightedOrderId, setHighlightedOrderId] = useState<string | null>(null);
  const clearSelection = useCallback(() => {
    dispatchSelection({ type: "clear" });
  }, [dispatchSelection]);
  const editing = useRouteEditing({
    lists,
    problemOrderIds: problemIds,
    connected: props.connected,
    registry: props.registry,
    reload: props.reload,
    showFailureNotice: props.showFailureNotice,
    clearSelection,
  });
  const selectedIds = selection.state.selection;
  const pinned = useMemo(
    () => mapOrders(lists.pendingOrders, selectedIds),
    [lists.pendingOrders, selectedIds],
  );
  return {
    selection,
    editing,
    problemOrderIds: problemIds,
    highlightedOrderId,
    onHighlightChange: setHighlightedOrderId,
    mapOrders: pinned,
  };
}
