// Which route is being edited and the ids it will hold; every change keeps the locked orders in.
import { editScope, isLocked, unitMembers, type EditLists, type EditScope } from "./editScope";

export interface RouteEdit {
  routeId: string;
  /** The ids the route will have, in the order they will be sent. */
  editIds: readonly string[];
}

export type RouteEditState = RouteEdit | null;

export type RouteEditAction =
  | { type: "start"; routeId: string; lists: EditLists }
  | { type: "toggle"; orderId: string; lists: EditLists }
  | { type: "clean"; lists: EditLists }
  /** Ends editing; with a route id, only while that route is the one being edited. */
  | { type: "end"; routeId?: string };

const sameIds = (a: readonly string[], b: readonly string[]) =>
  a.length === b.length && a.every((id, index) => id === b[index]);

/** Only ids that may be in the route, in their order, then any locked id that went missing. */
export function cleanEditIds(scope: EditScope, editIds: readonly string[]): readonly string[] {
  const kept = editIds.filter((id) => scope.editableIds.has(id));
  const missing = scope.lockedIds.filter((id) => !kept.includes(id));
  return [...kept, ...missing];
}

/**
 * A unit leaves when its first order is in, else its missing members join at the end. A unit
 * holding a delivered or cancelled order of the route cannot be toggled at all.
 */
export function toggleEditUnit(
  scope: EditScope,
  editIds: readonly string[],
  orderId: string,
): readonly string[] {
  const members = unitMembers(scope, orderId);
  const first = members[0];
  if (first === undefined || members.some(isLocked)) return editIds;
  const memberIds = new Set(members.map((order) => order.id));
  if (editIds.includes(first.id)) return editIds.filter((id) => !memberIds.has(id));
  return [...editIds, ...members.map((order) => order.id).filter((id) => !editIds.includes(id))];
}

function withIds(state: RouteEdit, editIds: readonly string[]): RouteEdit {
  return sameIds(state.editIds, editIds) ? state : { routeId: state.routeId, editIds };
}

export function routeEditReducer(state: RouteEditState, action: RouteEditAction): RouteEditState {
  switch (action.type) {
    case "start": {
      const scope = editScope(action.lists, action.routeId);
      if (scope === null) return state;
      const current = scope.route.orders.map((order) => order.id);
      return { routeId: action.routeId, editIds: cleanEditIds(scope, current) };
    }
    case "toggle": {
      if (state === null) return state;
      const scope = editScope(action.lists, state.routeId);
      if (scope === null) return state;
      return withIds(state, toggleEditUnit(scope, state.editIds, action.orderId));
    }
    case "clean": {
      if (state === null) return state;
      const scope = editScope(action.lists, state.routeId);
      return scope === null ? null : withIds(state, cleanEditIds(scope, state.editIds));
    }
    case "end":
      if (state === null) return state;
      return action.routeId === undefined || action.routeId === state.routeId ? null : state;
  }
}
