// The selection for the next route and the courier picker that sends it; the picker closes by
// itself once nothing is selected.
import type { Order } from "../../records/types";
import { cleanSelection, sameSelection, toggleUnit } from "./selection";

type Pending = Pick<Order, "id" | "groupId" | "status">;

export interface AssignState {
  selection: string[];
  pickerOpen: boolean;
}

export type AssignAction =
  | { type: "toggle"; orderId: string; pending: readonly Pending[] }
  | { type: "clean"; pending: readonly Pending[] }
  | { type: "clear" }
  | { type: "togglePicker" }
  | { type: "closePicker" };

export const INITIAL_ASSIGN_STATE: AssignState = { selection: [], pickerOpen: false };

function withSelection(state: AssignState, selection: string[]): AssignState {
  if (sameSelection(state.selection, selection)) return state;
  return { selection, pickerOpen: state.pickerOpen && selection.length > 0 };
}

export function assignReducer(state: AssignState, action: AssignAction): AssignState {
  switch (action.type) {
    case "toggle":
      return withSelection(state, toggleUnit(state.selection, action.orderId, action.pending));
    case "clean":
      return withSelection(state, cleanSelection(state.selection, action.pending));
    case "clear":
      return INITIAL_ASSIGN_STATE;
    case "togglePicker":
      if (state.selection.length === 0) return state;
      return { ...state, pickerOpen: !state.pickerOpen };
    case "closePicker":
      return state.pickerOpen ? { ...state, pickerOpen: false } : state;
  }
}
