// The adjustments dialog: its list, its form and the one write at a time it allows.
import type { Adjustment } from "./adjustment";
import { cutNote } from "./adjustmentTexts";

export interface AdjustmentsState {
  /** null before the first load. */
  list: Adjustment[] | null;
  loadError: string | null;
  valueText: string;
  noteText: string;
  adding: boolean;
  formError: string | null;
  deletingId: string | null;
  rowErrors: Readonly<Record<string, string>>;
}

export type AdjustmentsAction =
  | { type: "loaded"; list: Adjustment[] }
  | { type: "loadFailed"; message: string }
  | { type: "typedValue"; text: string }
  | { type: "typedNote"; text: string }
  | { type: "refused"; error: string }
  | { type: "addStarted" }
  | { type: "added" }
  | { type: "addFailed"; message: string }
  | { type: "addEnded" }
  | { type: "deleteStarted"; id: string }
  | { type: "deleteFailed"; id: string; message: string }
  | { type: "deleteEnded" };

export const INITIAL_ADJUSTMENTS: AdjustmentsState = {
  list: null,
  loadError: null,
  valueText: "",
  noteText: "",
  adding: false,
  formError: null,
  deletingId: null,
  rowErrors: {},
};

/** Adding or deleting: the dialog stays open and no other write starts. */
export function isBusy(state: AdjustmentsState): boolean {
  return state.adding || state.deletingId !== null;
}

function withoutRowError(errors: Readonly<Record<string, string>>, id: string) {
  return Object.fromEntries(Object.entries(errors).filter(([key]) => key !== id));
}

export function adjustmentsReducer(
  state: AdjustmentsState,
  action: AdjustmentsAction,
): AdjustmentsState {
  switch (action.type) {
    case "loaded":
      return { ...state, list: action.list, loadError: null };
    case "loadFailed":
      return { ...state, loadError: action.message };
    case "typedValue":
      return { ...state, valueText: action.text };
    case "typedNote":
      return { ...state, noteText: cutNote(action.text) };
    case "refused":
      return { ...state, formError: action.error };
    case "addStarted":
      return { ...state, adding: true, formError: null };
    case "added":
      return { ...state, valueText: "", noteText: "" };
    case "addFailed":
      return { ...state, formError: action.message };
    case "addEnded":
      return { ...state, adding: false };
    case "deleteStarted":
      return {
        ...state,
        deletingId: action.id,
        rowErrors: withoutRowError(state.rowErrors, action.id),
      };
    case "deleteFailed":
      return { ...state, rowErrors: { ...state.rowErrors, [action.id]: action.message } };
    case "deleteEnded":
      return { ...state, deletingId: null };
  }
}
