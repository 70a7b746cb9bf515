// The store option "Perguntar a diária ao escalar": shown at once when toggled, put back on failure.
import { isRecord } from "../../service/responseBody";

export const ASK_OPTION_FAILED_TEXT = "Não foi possível salvar a opção.";

export interface AskOption {
  /** null until this list learns it; the dashboard's store answer stands in until then. */
  value: boolean | null;
  saving: boolean;
  error: string | null;
}

export type AskOptionAction =
  | { type: "read"; value: boolean }
  | { type: "toggleStarted"; from: boolean | null }
  | { type: "toggleSaved"; value: boolean | null }
  | { type: "toggleFailed"; previous: boolean | null; message: string };

export const UNKNOWN_ASK_OPTION: AskOption = { value: null, saving: false, error: null };

/** A not-yet-known option counts as on, so toggling it turns it off. */
export function toggledAskValue(value: boolean | null): boolean {
  return value === false;
}

/** Ticked unless the option is known to be off. */
export function askBoxTicked(value: boolean | null): boolean {
  return value !== false;
}

/** `askDailyRateOnSchedule` of a store answer, when it is a boolean. */
export function askValueOf(store: unknown): boolean | null {
  return isRecord(store) && typeof store.askDailyRateOnSchedule === "boolean"
    ? store.askDailyRateOnSchedule
    : null;
}

export function askOptionReducer(state: AskOption, action: AskOptionAction): AskOption {
  switch (action.type) {
    case "read":
      // A read that crosses a toggle in flight would undo what the user just did.
      return state.saving ? state : { ...state, value: action.value };
    case "toggleStarted":
      return { value: toggledAskValue(action.from), saving: true, error: null };
    case "toggleSaved":
      return { ...state, value: action.value ?? state.value, saving: false };
    case "toggleFailed":
      return { value: action.previous, saving: false, error: action.message };
  }
}
