import { useCallback, useEffect, useRef, useState } from "react";
import { api } from "../../service/api";
import { currentStoreId } from "../../service/session";
import {
  applyShiftRead,
  INITIAL_SHIFT_STATE,
  readCurrentShift,
  type ShiftReadMode,
  type ShiftReadResult,
  type ShiftState,
} from "./currentShift";

export interface CurrentShiftHandle {
  state: ShiftState;
  read: (mode: ShiftReadMode) => Promise<void>;
  /** The open shift returned by POST /shift/open. */
  adopt: (shift: NonNullable<ShiftState["shift"]>) => void;
  /** While this device closes the shift, reads that find no shift keep the console (and its report). */
  holdWhileClosing: (closing: boolean) => void;
  /** The closed shift's report was put away: the page shows the pre-open screen. */
  forget: () => void;
}

/** The page's current shift: read once at start, then on demand in the mode asked. */
export function useCurrentShift(): CurrentShiftHandle {
  const [state, setState] = useState<ShiftState>(INITIAL_SHIFT_STATE);
  const mounted = useRef(true);
  const closing = useRef(false);

  const read = useCallback((mode: ShiftReadMode) => {
    // Without a store in the session nothing is read; the page only stops loading.
    const result: Promise<ShiftReadResult | null> =
      currentStoreId() === null ? Promise.resolve(null) : readCurrentShift((path) => api.get(path));
    return result.then((outcome) => {
      if (!mounted.current) return;
      setState((previous) =>
        outcome === null
          ? { ...previous, loading: false }
          : applyShiftRead(previous, outcome, mode, closing.current),
      );
    });
  }, []);

  const adopt = useCallback((shift: NonNullable<ShiftState["shift"]>) => {
    setState((previous) => applyShiftRead(previous, { kind: "open", shift }, "refresh"));
  }, []);

  const holdWhileClosing = useCallback((on: boolean) => {
    closing.current = on;
  }, []);

  const forget = useCallback(() => {
    closing.current = false;
    setState((previous) => ({ ...previous, shift: null, loadError: "" }));
  }, []);

  useEffect(() => {
    mounted.current = true;
    void read("initial");
    return () => {
      mounted.current = false;
    };
  }, [read]);

  return { state, read, adopt, holdWhileClosing, forget };
}
