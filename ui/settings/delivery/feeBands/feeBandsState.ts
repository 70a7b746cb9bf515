// What the fee band card holds between renders: the saved bands, the list toggle, the edit in
// progress and the outcome of the last save.
import { rowsFromBands, type BandRow } from "./bandRows";
import type { FeeBand } from "./feeBands";

export interface BandsEdit {
  rows: BandRow[];
  /** The validation message shows only once a save was tried in this edit. */
  attempted: boolean;
  saveError: string | null;
}

export interface FeeBandsState {
  saved: FeeBand[];
  listOpen: boolean;
  edit: BandsEdit | null;
  saving: boolean;
  /** "Faixas salvas." until the next edit. */
  justSaved: boolean;
  nextKey: number;
}

export type FeeBandsAction =
  | { type: "toggleList" }
  | { type: "startEdit" }
  | { type: "cancelEdit" }
  | { type: "addRow" }
  | { type: "removeRow"; key: number }
  | { type: "setKm"; key: number; text: string }
  | { type: "setPrice"; key: number; text: string }
  | { type: "attempt" }
  | { type: "saveStarted" }
  | { type: "saveSucceeded"; bands: FeeBand[] }
  | { type: "saveFailed"; message: string };

export function initialFeeBandsState(saved: FeeBand[]): FeeBandsState {
  return { saved, listOpen: false, edit: null, saving: false, justSaved: false, nextKey: 0 };
}

function changeRows(
  state: FeeBandsState,
  change: (rows: BandRow[]) => BandRow[],
  nextKey = state.nextKey,
): FeeBandsState {
  if (state.edit === null || state.saving) return state;
  return { ...state, edit: { ...state.edit, rows: change(state.edit.rows) }, nextKey };
}

function changeRow(state: FeeBandsState, key: number, patch: Partial<BandRow>): FeeBandsState {
  return changeRows(state, (rows) =>
    rows.map((row) => (row.key === key ? { ...row, ...patch } : row)),
  );
}

export function feeBandsReducer(state: FeeBandsState, action: FeeBandsAction): FeeBandsState {
  switch (action.type) {
    case "toggleList":
      return { ...state, listOpen: !state.listOpen };
    case "startEdit": {
      const rows = rowsFromBands(state.saved, state.nextKey);
      return {
        ...state,
        listOpen: true,
        edit: { rows, attempted: false, saveError: null },
        justSaved: false,
        nextKey: state.nextKey + rows.length,
      };
    }
    case "cancelEdit":
      return state.saving ? state : { ...state, edit: null };
    case "addRow":
      return changeRows(
        state,
        (rows) => [...rows, { key: state.nextKey, km: "", price: "" }],
        state.nextKey + 1,
      );
    case "removeRow":
      return changeRows(state, (rows) => rows.filter((row) => row.key !== action.key));
    case "setKm":
      return changeRow(state, action.key, { km: action.text });
    case "setPrice":
      return changeRow(state, action.key, { price: action.text });
    case "attempt":
      return state.edit === null ? state : { ...state, edit: { ...state.edit, attempted: true } };
    case "saveStarted":
      return state.edit === null
        ? state
        : { ...state, saving: true, edit: { ...state.edit, saveError: null } };
    case "saveSucceeded":
      return { ...state, saved: action.bands, edit: null, saving: false, justSaved: true };
    case "saveFailed":
      return state.edit === null
        ? { ...state, saving: false }
        : { ...state, saving: false, edit: { ...state.edit, saveError: action.message } };
  }
}
