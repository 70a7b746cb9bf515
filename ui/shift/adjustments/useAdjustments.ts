import { useCallback, useEffect, useReducer, useState } from "react";
import { createLoadSequence } from "../../dispatch/data/loadSequence";
import { useChannelListeners } from "../../dispatch/data/useChannelListeners";
import { useConfirm } from "../../frame/confirm/ConfirmProvider";
import { api } from "../../service/api";
import { isNoResponse } from "../../service/ApiError";
import { courierAdjustments, type Adjustment } from "./adjustment";
import {
  ADD_FAILED_TEXT,
  ADD_NO_ANSWER_TEXT,
  adjustmentLine,
  DELETE_FAILED_TEXT,
  LOAD_FAILED_TEXT,
  readAdjustmentForm,
} from "./adjustmentTexts";
import { adjustmentsReducer, INITIAL_ADJUSTMENTS, isBusy } from "./adjustmentsState";
import { failureText } from "../schedule/failureText";

export interface AdjustmentsInputs {
  shiftId: string;
  motoboyId: string;
  /** The dashboard reloads the shift's data (the roster's adjustment counts). */
  onChanged: () => void;
}

/** The dialog's list and writes: loads on opening and on every `dashboard_updated` while open. */
export function useAdjustments({ shiftId, motoboyId, onChanged }: AdjustmentsInputs) {
  const [state, dispatch] = useReducer(adjustmentsReducer, INITIAL_ADJUSTMENTS);
  const [sequence] = useState(createLoadSequence);
  const confirm = useConfirm();
  const shiftPath = `/shift/${encodeURIComponent(shiftId)}`;

  const load = useCallback(async () => {
    const ticket = sequence.start();
    try {
      const raw = await api.get(`${shiftPath}/adjustments`);
      if (sequence.isLatest(ticket))
        dispatch({ type: "loaded", list: courierAdjustments(raw, motoboyId) });
    } catch (error) {
      if (sequence.isLatest(ticket)) {
        dispatch({ type: "loadFailed", message: failureText(error, LOAD_FAILED_TEXT) });
      }
    }
  }, [sequence, shiftPath, motoboyId]);

  useEffect(() => {
    void load();
    return () => {
      sequence.invalidate();
    };
  }, [load, sequence]);
  useChannelListeners({ dashboard_updated: () => void load() });

  const busy = isBusy(state);

  const add = async (sign: 1 | -1) => {
    if (busy) return;
    const reading = readAdjustmentForm(state.valueText, state.noteText, sign);
    if (reading.kind === "refused") {
      dispatch({ type: "refused", error: reading.error });
      return;
    }
    dispatch({ type: "addStarted" });
    try {
      await api.post(`${shiftPath}/motoboy/${encodeURIComponent(motoboyId)}/adjustments`, {
        amount: reading.amount,
        note: reading.note,
      });
      dispatch({ type: "added" });
      await load();
      onChanged();
    } catch (error) {
      if (isNoResponse(error)) {
        // It may have been entered: the list shows whether it was.
        dispatch({ type: "addFailed", message: ADD_NO_ANSWER_TEXT });
        await load();
        onChanged();
      } else {
        dispatch({ type: "addFailed", message: failureText(error, ADD_FAILED_TEXT) });
      }
    }
    dispatch({ type: "addEnded" });
  };

  const remove = async (adjustment: Adjustment) => {
    if (busy) return;
    const confirmed = await confirm({
      title: "Apagar este ajuste?",
      lines: [adjustmentLine(adjustment)],
      message:
        "O ajuste será removido do relatório do turno. Para corrigir o valor, apague e lance novamente.",
      confirmLabel: "Apagar",
      tone: "danger",
    });
    if (!confirmed) return;
    dispatch({ type: "deleteStarted", id: adjustment.id });
    try {
      await api.delete(`${shiftPath}/adjustments/${encodeURIComponent(adjustment.id)}`);
      await load();
      onChanged();
    } catch (error) {
      dispatch({
        type: "deleteFailed",
        id: adjustment.id,
        message: failureText(error, DELETE_FAILED_TEXT),
      });
    }
    dispatch({ type: "deleteEnded" });
  };

  return {
    state,
    busy,
    typeValue: (text: string) => {
      dispatch({ type: "typedValue", text });
    },
    typeNote: (text: string) => {
      dispatch({ type: "typedNote", text });
    },
    add: (sign: 1 | -1) => void add(sign),
    remove: (adjustment: Adjustment) => void remove(adjustment),
  };
}
