import { useCallback, useEffect, useRef, useState } from "react";
import { createLoadSequence } from "../../dispatch/data/loadSequence";
import { api } from "../../service/api";
import { fetchSettingsData } from "./settingsData";
import {
  FIRST_LOAD,
  loadFailed,
  loadStarted,
  loadSucceeded,
  type SettingsLoadState,
} from "./settingsLoad";

export interface SettingsLoadHandle {
  state: SettingsLoadState;
  /** Reads everything again; the page shows "Carregando…" until the answers are in. */
  reload: () => void;
}

/** Loads on entry and at each reload; only the newest load's answer is applied. */
export function useSettingsLoad(): SettingsLoadHandle {
  const [state, setState] = useState<SettingsLoadState>(FIRST_LOAD);
  const [sequence] = useState(createLoadSequence);
  const mounted = useRef(false);

  const run = useCallback(() => {
    const ticket = sequence.start();
    fetchSettingsData(api).then(
      (data) => {
        if (mounted.current && sequence.isLatest(ticket)) setState(loadSucceeded(data));
      },
      (error: unknown) => {
        if (mounted.current && sequence.isLatest(ticket)) setState(loadFailed(error));
      },
    );
  }, [sequence]);

  useEffect(() => {
    mounted.current = true;
    run();
    return () => {
      mounted.current = false;
      sequence.invalidate();
    };
  }, [run, sequence]);

  const reload = useCallback(() => {
    setState(loadStarted);
    run();
  }, [run]);

  return { state, reload };
}
