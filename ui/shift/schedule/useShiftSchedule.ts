import { useCallback, useState } from "react";
import type { Shift, ShiftMotoboy } from "../../dispatch/records/types";
import { useConfirm } from "../../frame/confirm/ConfirmProvider";
import { supportTrail } from "../../frame/supportTrail";
import { api } from "../../service/api";
import { isRecord } from "../../service/responseBody";
import type { DailyRateCourier } from "./dailyRateDialogState";
import type { ScheduleCandidate } from "./scheduleCandidate";
import { RATE_CHANGE_FAILED_TEXT, SCHEDULE_FAILED_TEXT } from "./scheduleTexts";
import { takeCourierOff } from "./takeCourierOff";
import { useAskDailyRate } from "./useAskDailyRate";
import { useDailyRateDialog } from "./useDailyRateDialog";
import { useDailyRateMap } from "./useDailyRateMap";
import { failureText } from "./failureText";

export interface ShiftScheduleInputs {
  shift: Shift;
  roster: readonly ShiftMotoboy[];
  /** Reloads the dashboard's shift data; never rejects. */
  reload: () => Promise<void>;
  /** `askDailyRateOnSchedule` of the dashboard's store answer, while it is not known otherwise. */
  storeAskDailyRate: boolean | null;
}

/** The schedule's state and operations: the list, the picker, daily rates and adjustments. */
export function useShiftSchedule({
  shift,
  roster,
  reload,
  storeAskDailyRate,
}: ShiftScheduleInputs) {
  const confirm = useConfirm();
  const shiftPath = `/shift/${encodeURIComponent(shift.id)}`;
  const [listOpen, setListOpen] = useState(false);
  const [listError, setListError] = useState<string | null>(null);
  const [pickerOpen, setPickerOpen] = useState(false);
  const [adding, setAdding] = useState(false);
  const [addError, setAddError] = useState<string | null>(null);
  const [adjusting, setAdjusting] = useState<DailyRateCourier | null>(null);
  const ask = useAskDailyRate(storeAskDailyRate);
  const { rates, setRate } = useDailyRateMap(shift.id, roster);

  const schedule = async (motoboyId: string, rate?: number): Promise<string | null> => {
    setAdding(true);
    setAddError(null);
    try {
      await api.post(
        `${shiftPath}/motoboy`,
        rate === undefined ? { motoboyId } : { motoboyId, dailyRate: rate },
      );
    } catch (error) {
      setAdding(false);
      return failureText(error, SCHEDULE_FAILED_TEXT);
    }
    await reload();
    setPickerOpen(false);
    setAdding(false);
    return null;
  };

  const changeRate = async (motoboyId: string, rate: number): Promise<string | null> => {
    try {
      const reply = await api.patch(
        `${shiftPath}/motoboy/${encodeURIComponent(motoboyId)}/daily-rate`,
        { dailyRate: rate },
      );
      const taken =
        isRecord(reply) && typeof reply.dailyRate === "number" && Number.isFinite(reply.dailyRate)
          ? reply.dailyRate
          : rate;
      setRate(motoboyId, taken);
    } catch (error) {
      return failureText(error, RATE_CHANGE_FAILED_TEXT);
    }
    await reload();
    return null;
  };

  const rateDialog = useDailyRateDialog({ schedule, change: changeRate });

  const closeList = useCallback(() => {
    setListOpen(false);
    setListError(null);
  }, []);

  const openPicker = () => {
    setPickerOpen(true);
    setAddError(null);
    ask.reread();
  };

  const pick = (candidate: ScheduleCandidate) => {
    supportTrail.tap("Escalar motoboy");
    if (ask.value !== false) {
      rateDialog.openSchedule({ motoboyId: candidate.id, name: candidate.name });
      return;
    }
    void schedule(candidate.id).then((failure) => {
      if (failure !== null) setAddError(failure);
    });
  };

  const takeOff = (courier: ShiftMotoboy) =>
    takeCourierOff(courier, {
      roster,
      confirm,
      remove: (motoboyId) => api.delete(`${shiftPath}/motoboy/${encodeURIComponent(motoboyId)}`),
      reload,
      clearListError: () => {
        setListError(null);
      },
      showListError: (message) => {
        setListError(message);
        setListOpen(true);
      },
    });

  return {
    list: {
      open: listOpen,
      error: listError,
      toggle: () => {
        if (listOpen) closeList();
        else setListOpen(true);
      },
      close: closeList,
    },
    picker: {
      open: pickerOpen,
      adding,
      addError,
      openPicker,
      close: () => {
        setPickerOpen(false);
      },
      pick,
    },
    ask,
    rates,
    rateDialog,
    adjustments: {
      courier: adjusting,
      open: (courier: DailyRateCourier) => {
        closeList();
        setAdjusting(courier);
      },
      close: () => {
        setAdjusting(null);
      },
    },
    takeOff: (courier: ShiftMotoboy) => void takeOff(courier),
  };
}

export type ShiftScheduleHandle = ReturnType<typeof useShiftSchedule>;
