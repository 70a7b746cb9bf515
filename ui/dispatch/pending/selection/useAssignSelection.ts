import { useCallback, useMemo, useReducer, type Dispatch } from "react";
import type { Order } from "../../records/types";
import {
  assignReducer,
  INITIAL_ASSIGN_STATE,
  type AssignAction,
  type AssignState,
} from "./assignState";

export interface AssignSelection {
  state: AssignState;
  dispatch: Dispatch<AssignAction>;
  /** A click on the order's map marker: the same toggle as a click on its card. */
  toggleFromMap: (orderId: string) => void;
}

/**
 * The selection for the next route, kept above the pending panel so the map can select too.
 * It follows the pending list: orders that leave the list leave the selection.
 */
export function useAssignSelection(pendingOrders: readonly Order[]): AssignSelection {
  const [state, dispatch] = useReducer(assignReducer, INITIAL_ASSIGN_STATE);

  // Cleaned against each new list in render, but updated only when cleaning changes something:
  // a reload that leaves the selection as it is renders the console once.
  const cleaned = useMemo(
    () => assignReducer(state, { type: "clean", pending: pendingOrders }),
    [state, pendingOrders],
  );
  if (cleaned !== state) dispatch({ type: "clean", pending: pendingOrders });

  // The toggle ignores unknown and cancelled orders and takes a group in or out whole.
  const toggleFromMap = useCallback(
    (orderId: string) => {
      dispatch({ type: "toggle", orderId, pending: pendingOrders });
    },
    [pendingOrders],
  );

  return { state, dispatch, toggleFromMap };
}
