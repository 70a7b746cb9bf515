import { useEffect, useState } from "react";
import type { ShiftReadMode } from "./currentShift";
import { createShiftWatcher } from "./shiftWatcher";
import { useChannelListeners } from "./useChannelListeners";

/** Keeps the current shift in step with the channel on every face of the page. */
export function useShiftWatcher(
  reread: (mode: ShiftReadMode) => Promise<void>,
  errorScreenUp: boolean,
): void {
  const [watcher] = useState(() =>
    createShiftWatcher((mode) => {
      void reread(mode);
    }),
  );
  useEffect(() => {
    watcher.setErrorScreen(errorScreenUp);
  }, [watcher, errorScreenUp]);
  useChannelListeners({
    shift_changed: () => {
      watcher.shiftChanged();
    },
    disconnect: () => {
      watcher.disconnected();
    },
    connect: () => {
      watcher.connected();
    },
  });
}
