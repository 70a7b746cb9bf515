// The one-courier daily-rate dialog. Every open, cancel and confirm advances `sequence`, so an
// answer meant for an earlier dialog (a late suggestion, a slow save) changes nothing.
import { DAILY_RATE_REQUIRED_TEXT, rateText } from "./dailyRateRules";
import { suggestionPrefill, type DailyRateSuggestion } from "./dailyRateSuggestion";

export type DailyRateMode = "schedule" | "edit";

export interface DailyRateCourier {
  motoboyId: string;
  name: string;
}

export interface OpenDailyRateDialog {
  mode: DailyRateMode;
  courier: DailyRateCourier;
  loading: boolean;
  text: string;
  hint: string | null;
  error: string | null;
  saving: boolean;
}

export interface DailyRateDialogState {
  sequence: number;
  dialog: OpenDailyRateDialog | null;
}

export type DailyRateDialogAction =
  | { type: "openSchedule"; courier: DailyRateCourier }
  | { type: "openEdit"; courier: DailyRateCourier; rate: number | null | undefined }
  | {
      type: "suggested";
      sequence: number;
      motoboyId: string;
      suggestion: DailyRateSuggestion | null;
    }
  | { type: "typed"; text: string }
  | { type: "refused" }
  | { type: "saveStarted" }
  | { type: "saved"; sequence: number }
  | { type: "saveFailed"; sequence: number; message: string }
  | { type: "cancelled" };

export const CLOSED_DAILY_RATE_DIALOG: DailyRateDialogState = { sequence: 0, dialog: null };

function withDialog(
  state: DailyRateDialogState,
  change: (dialog: OpenDailyRateDialog) => OpenDailyRateDialog,
): DailyRateDialogState {
  return state.dialog === null ? state : { ...state, dialog: change(state.dialog) };
}

export function dailyRateDialogReducer(
  state: DailyRateDialogState,
  action: DailyRateDialogAction,
): DailyRateDialogState {
  switch (action.type) {
    case "openSchedule":
      return {
        sequence: state.sequence + 1,
        dialog: {
          mode: "schedule",
          courier: action.courier,
          loading: true,
          text: "",
          hint: null,
          error: null,
          saving: false,
        },
      };
    case "openEdit":
      return {
        sequence: state.sequence + 1,
        dialog: {
          mode: "edit",
          courier: action.courier,
          loading: false,
          text: rateText(action.rate),
          hint: null,
          error: null,
          saving: false,
        },
      };
    case "suggested": {
      const { dialog } = state;
      if (
        dialog === null ||
        action.sequence !== state.sequence ||
        dialog.mode !== "schedule" ||
        dialog.courier.motoboyId !== action.motoboyId
      ) {
        return state;
      }
      return {
        ...state,
        dialog: { ...dialog, loading: false, ...suggestionPrefill(action.suggestion) },
      };
    }
    case "typed":
      return withDialog(state, (dialog) => ({ ...dialog, text: action.text, error: null }));
    case "refused":
      return withDialog(state, (dialog) => ({ ...dialog, error: DAILY_RATE_REQUIRED_TEXT }));
    case "saveStarted":
      return {
        sequence: state.sequence + 1,
        dialog: state.dialog === null ? null : { ...state.dialog, saving: true, error: null },
      };
    case "saved":
      return action.sequence === state.sequence ? { ...state, dialog: null } : state;
    case "saveFailed":
      return action.sequence === state.sequence
        ? withDialog(state, (dialog) => ({ ...dialog, saving: false, error: action.message }))
        : state;
    case "cancelled":
      return { sequence: state.sequence + 1, dialog: null };
  }
}

/** Confirming does nothing while the suggestion loads or a save runs. */
export function canConfirm(dialog: OpenDailyRateDialog | null): dialog is OpenDailyRateDialog {
  return dialog !== null && !dialog.loading && !dialog.saving;
}
