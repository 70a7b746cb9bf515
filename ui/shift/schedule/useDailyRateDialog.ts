import { useCallback } from "react";
import { api } from "../../service/api";
import { parseDailyRate } from "./dailyRateRules";
import {
  canConfirm,
  CLOSED_DAILY_RATE_DIALOG,
  dailyRateDialogReducer,
  type DailyRateCourier,
  type OpenDailyRateDialog,
} from "./dailyRateDialogState";
import { normalizeSuggestion } from "./dailyRateSuggestion";
import { useSyncedReducer } from "./useSyncedReducer";

/** A write that answers the failure text to show, or null once it is done. */
export type RateWrite = (motoboyId: string, rate: number) => Promise<string | null>;

export interface DailyRateDialogHandle {
  dialog: OpenDailyRateDialog | null;
  /** Scheduling with a rate: opens loading the courier's suggestion. */
  openSchedule: (courier: DailyRateCourier) => void;
  /** Changing a scheduled courier's rate, starting from the one in the map. */
  openEdit: (courier: DailyRateCourier, rate: number | null | undefined) => void;
  type: (text: string) => void;
  confirm: () => void;
  cancel: () => void;
}

export function useDailyRateDialog(writes: {
  schedule: RateWrite;
  change: RateWrite;
}): DailyRateDialogHandle {
  const [state, dispatch, read] = useSyncedReducer(
    dailyRateDialogReducer,
    CLOSED_DAILY_RATE_DIALOG,
  );
  const { schedule, change } = writes;

  const openSchedule = useCallback(
    (courier: DailyRateCourier) => {
      const { sequence } = dispatch({ type: "openSchedule", courier });
      const path = `/shift/motoboy/${encodeURIComponent(courier.motoboyId)}/daily-rate-suggestion`;
      // A failed suggestion only means an empty field.
      void api
        .get(path)
        .then(normalizeSuggestion, () => null)
        .then((suggestion) => {
          dispatch({ type: "suggested", sequence, motoboyId: courier.motoboyId, suggestion });
        });
    },
    [dispatch],
  );

  const openEdit = useCallback(
    (courier: DailyRateCourier, rate: number | null | undefined) => {
      dispatch({ type: "openEdit", courier, rate });
    },
    [dispatch],
  );

  const confirm = () => {
    const { dialog } = read();
    if (!canConfirm(dialog)) return;
    const rate = parseDailyRate(dialog.text);
    if (rate === null) {
      dispatch({ type: "refused" });
      return;
    }
    const { sequence } = dispatch({ type: "saveStarted" });
    const write = dialog.mode === "schedule" ? schedule : change;
    void write(dialog.courier.motoboyId, rate).then((failure) => {
      dispatch(
        failure === null
          ? { type: "saved", sequence }
          : { type: "saveFailed", sequence, message: failure },
      );
    });
  };

  return {
    dialog: state.dialog,
    openSchedule,
    openEdit,
    type: (text) => dispatch({ type: "typed", text }),
    confirm,
    cancel: () => dispatch({ type: "cancelled" }),
  };
}
