import { useCallback, useEffect, useMemo, useReducer, useRef } from "react";
import { groupingReducer, type GroupingState } from "../../grouping/groupingState";
import type { Order } from "../../records/types";

/**
 * The panel's grouping mode. It follows the pending list (ends when the anchor stops being
 * pending, drops chosen orders that can no longer join) and ends when another flow takes the
 * panel over. `latest()` reads the grouping of this moment, for questions answered later.
 */
export function useGroupingMode(pending: readonly Order[], takenOver: boolean) {
  const [grouping, dispatch] = useReducer(groupingReducer, null);

  // Cleaned against each new list in render, but updated only when cleaning changes something:
  // a reload that leaves the grouping as it is renders the panel once.
  const cleaned = useMemo(
    () => groupingReducer(grouping, { type: "clean", pending }),
    [grouping, pending],
  );
  if (cleaned !== grouping) dispatch({ type: "clean", pending });
  if (takenOver && grouping !== null) dispatch({ type: "end" });

  const current = useRef<GroupingState>(grouping);
  useEffect(() => {
    current.current = grouping;
  });

  const start = useCallback(
    (anchorId: string) => {
      dispatch({ type: "start", anchorId, pending });
    },
    [pending],
  );
  const toggle = useCallback(
    (orderId: string) => {
      dispatch({ type: "toggle", orderId, pending });
    },
    [pending],
  );
  const end = useCallback(() => {
    dispatch({ type: "end" });
  }, []);
  const latest = useCallback(() => current.current, []);

  return { grouping, start, toggle, end, latest };
}
