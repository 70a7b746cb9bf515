import type { RouteEntry } from "../../dispatch/data/dashboardLists";
import type { HeldOrder } from "../../dispatch/held/heldOrder";
import type { DeliveryProblem, Order } from "../../dispatch/records/types";
import { pendingUnitCount, type RouteForClosing } from "./closeSequence";

/** What the dashboard shows when "Fechar turno" is pressed. */
export interface CloseInputs {
  pendingUnits: number;
  waitingRoutes: readonly RouteForClosing[];
  dispatchedRoutes: readonly RouteForClosing[];
  heldNeedingDecision: number;
  heldScheduled: number;
  openProblems: readonly DeliveryProblem[];
}

export function closeInputsOf(
  lists: {
    pendingOrders: readonly Order[];
    waitingRoutes: RouteEntry[];
    dispatchedRoutes: RouteEntry[];
  },
  held: readonly HeldOrder[],
  openProblems: readonly DeliveryProblem[],
): CloseInputs {
  return {
    pendingUnits: pendingUnitCount(lists.pendingOrders),
    waitingRoutes: lists.waitingRoutes,
    dispatchedRoutes: lists.dispatchedRoutes,
    heldNeedingDecision: held.filter((order) => order.needsDecision).length,
    heldScheduled: held.filter((order) => order.reason === "SCHEDULED" && !order.needsDecision)
      .length,
    openProblems,
  };
}
