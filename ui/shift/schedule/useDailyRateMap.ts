import { useCallback, useEffect, useState } from "react";
import { createLoadSequence } from "../../dispatch/data/loadSequence";
import { api } from "../../service/api";
import { EMPTY_RATE_MAP, normalizeDailyRateMap, withRate, type DailyRateMap } from "./dailyRateMap";

export interface DailyRateMapHandle {
  /** Courier id → rate (null: "Sem diária"); a courier absent from it is not known yet. */
  rates: DailyRateMap;
  /** Puts a rate the service just took into the map, ahead of the next read. */
  setRate: (motoboyId: string, rate: number) => void;
}

interface HeldRates {
  shiftId: string | null;
  rates: DailyRateMap;
}

/**
 * The shift's daily rates, read again whenever the shift or its loaded courier list changes.
 * Only the newest read is applied; a failed read keeps the map; without a shift it is empty.
 */
export function useDailyRateMap(
  shiftId: string | null,
  roster: readonly unknown[],
): DailyRateMapHandle {
  const [held, setHeld] = useState<HeldRates>({ shiftId: null, rates: EMPTY_RATE_MAP });
  const [sequence] = useState(createLoadSequence);

  useEffect(() => {
    if (shiftId === null) return undefined;
    const ticket = sequence.start();
    api.get(`/shift/${encodeURIComponent(shiftId)}/daily-rates`).then(
      (raw) => {
        const rates = normalizeDailyRateMap(raw);
        if (rates !== null && sequence.isLatest(ticket)) setHeld({ shiftId, rates });
      },
      () => undefined,
    );
    return () => {
      sequence.invalidate();
    };
  }, [shiftId, roster, sequence]);

  const setRate = useCallback(
    (motoboyId: string, rate: number) => {
      setHeld((current) =>
        current.shiftId === shiftId
          ? { ...current, rates: withRate(current.rates, motoboyId, rate) }
          : current,
      );
    },
    [shiftId],
  );
  // A map read for another shift (or before any) is not this shift's.
  const rates = shiftId !== null && held.shiftId === shiftId ? held.rates : EMPTY_RATE_MAP;
  return { rates, setRate };
}
