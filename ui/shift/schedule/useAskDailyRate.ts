import { useCallback } from "react";
import { api } from "../../service/api";
import {
  ASK_OPTION_FAILED_TEXT,
  askOptionReducer,
  askValueOf,
  UNKNOWN_ASK_OPTION,
  type AskOption,
} from "./askDailyRate";
import { useSyncedReducer } from "./useSyncedReducer";
import { failureText } from "./failureText";

export interface AskDailyRateHandle extends AskOption {
  toggle: () => void;
  /** Reads the store's option again (the picker opens); a failure leaves it as it was. */
  reread: () => void;
}

/** The store's "ask the daily rate when scheduling" option, starting from the dashboard's read. */
export function useAskDailyRate(storeValue: boolean | null): AskDailyRateHandle {
  const [option, dispatch, read] = useSyncedReducer(askOptionReducer, UNKNOWN_ASK_OPTION);
  const value = option.value ?? storeValue;

  const toggle = useCallback(() => {
    const current = read();
    if (current.saving) return;
    const from = current.value ?? storeValue;
    const { value: next } = dispatch({ type: "toggleStarted", from });
    api.patch("/store/me/ask-daily-rate", { askDailyRateOnSchedule: next }).then(
      (reply) => dispatch({ type: "toggleSaved", value: askValueOf(reply) }),
      (error: unknown) =>
        dispatch({
          type: "toggleFailed",
          previous: from,
          message: failureText(error, ASK_OPTION_FAILED_TEXT),
        }),
    );
  }, [dispatch, read, storeValue]);

  const reread = useCallback(() => {
    api.get("/store/me").then(
      (store) => {
        const answer = askValueOf(store);
        if (answer !== null) dispatch({ type: "read", value: answer });
      },
      () => undefined,
    );
  }, [dispatch]);

  return { ...option, value, toggle, reread };
}
