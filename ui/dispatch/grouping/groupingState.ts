// Grouping mode: the order the grouping started from (the anchor) and the orders chosen to join it.
import type { Order } from "../records/types";
import { isGroupable } from "./groupable";

type Pending = Pick<Order, "id" | "groupId" | "status" | "latitude" | "longitude">;

export interface Grouping {
  anchorId: string;
  /** The anchor first, then the others in the order they were chosen. */
  ids: string[];
}

/** Null while the panel is not grouping. */
export type GroupingState = Grouping | null;

export type GroupingAction =
  | { type: "start"; anchorId: string; pending: readonly Pending[] }
  | { type: "toggle"; orderId: string; pending: readonly Pending[] }
  | { type: "clean"; pending: readonly Pending[] }
  | { type: "end" };

/** Every other groupable order may join, at any distance. */
export function isCandidate(anchorId: string, order: Pending): boolean {
  return order.id !== anchorId && isGroupable(order);
}

function toggle(grouping: Grouping, orderId: string, pending: readonly Pending[]): Grouping {
  if (orderId === grouping.anchorId) return grouping;
  if (grouping.ids.includes(orderId)) {
    return { ...grouping, ids: grouping.ids.filter((id) => id !== orderId) };
  }
  const order = pending.find((candidate) => candidate.id === orderId);
  if (order === undefined || !isCandidate(grouping.anchorId, order)) return grouping;
  return { ...grouping, ids: [...grouping.ids, orderId] };
}

function clean(grouping: Grouping, pending: readonly Pending[]): GroupingState {
  const byId = new Map(pending.map((order) => [order.id, order]));
  if (byId.get(grouping.anchorId)?.status !== "PENDING") return null;
  const others = grouping.ids.filter((id) => {
    const order = byId.get(id);
    return order !== undefined && isCandidate(grouping.anchorId, order);
  });
  const ids = [grouping.anchorId, ...others];
  return sameGrouping(grouping, { anchorId: grouping.anchorId, ids })
    ? grouping
    : { ...grouping, ids };
}

export function groupingReducer(state: GroupingState, action: GroupingAction): GroupingState {
  switch (action.type) {
    case "start": {
      const anchor = action.pending.find((order) => order.id === action.anchorId);
      if (anchor === undefined || !isGroupable(anchor)) return state;
      return { anchorId: anchor.id, ids: [anchor.id] };
    }
    case "toggle":
      return state === null ? null : toggle(state, action.orderId, action.pending);
    case "clean":
      return state === null ? null : clean(state, action.pending);
    case "end":
      return null;
  }
}

/** Whether a grouping is still the one a dialog showed: same anchor, same ids in the same order. */
export function sameGrouping(shown: Grouping, current: GroupingState): boolean {
  return (
    current !== null &&
    current.anchorId === shown.anchorId &&
    current.ids.length === shown.ids.length &&
    current.ids.every((id, index) => id === shown.ids[index])
  );
}
