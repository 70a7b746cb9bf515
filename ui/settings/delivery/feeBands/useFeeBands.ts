import { useReducer } from "react";
import { useConfirm } from "../../../frame/confirm/ConfirmProvider";
import { supportTrail } from "../../../frame/supportTrail";
import { api } from "../../../service/api";
import { failureText } from "../../page/failureText";
import { editStatus } from "./editStatus";
import { feeBandsConfirmation } from "./feeBandsConfirmation";
import { feeBandsReducer, initialFeeBandsState, type FeeBandsAction } from "./feeBandsState";
import { sortedBands, type FeeBand } from "./feeBands";

export const SAVE_BANDS_FAILED_TEXT = "Não foi possível salvar as faixas.";

export interface FeeBandsHandle {
  state: ReturnType<typeof feeBandsReducer>;
  dispatch: (action: FeeBandsAction) => void;
  save: () => Promise<void>;
}

/** The card's state, and its save: asks first, then sends the whole list sorted by km. */
export function useFeeBands(storeBands: readonly FeeBand[]): FeeBandsHandle {
  const confirm = useConfirm();
  const [state, dispatch] = useReducer(feeBandsReducer, storeBands, (bands) =>
    initialFeeBandsState(sortedBands(bands)),
  );

  const save = async () => {
    if (state.saving || state.edit === null) return;
    dispatch({ type: "attempt" });
    const status = editStatus(state.saved, state.edit.rows, true);
    if (status.kind !== "ready") return;
    supportTrail.tap("Salvar faixas");
    if (!(await confirm(feeBandsConfirmation(status.changes, status.bands.length)))) return;
    dispatch({ type: "saveStarted" });
    try {
      await api.patch("/store/me/delivery-ranges", { ranges: status.bands });
      dispatch({ type: "saveSucceeded", bands: status.bands });
    } catch (error) {
      dispatch({ type: "saveFailed", message: failureText(error, SAVE_BANDS_FAILED_TEXT) });
    }
  };

  return { state, dispatch, save };
}
