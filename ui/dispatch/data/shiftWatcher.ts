import type { ShiftReadMode } from "./currentShift";

export interface ShiftWatcher {
  /** The error screen came up or went away; while up, the first connection already re-reads. */
  setErrorScreen(up: boolean): void;
  shiftChanged(): void;
  disconnected(): void;
  connected(): void;
}

/**
 * Re-reads the current shift on `shift_changed` and on a connection that follows a disconnection
 * (the shift may have changed while nothing arrived).
 */
export function createShiftWatcher(reread: (mode: ShiftReadMode) => void): ShiftWatcher {
  let errorScreenUp = false;
  let lostConnection = false;
  const mode = (): ShiftReadMode => (errorScreenUp ? "refresh" : "silent");
  return {
    setErrorScreen(up) {
      if (up && !errorScreenUp) lostConnection = true;
      errorScreenUp = up;
    },
    shiftChanged() {
      reread(mode());
    },
    disconnected() {
      lostConnection = true;
    },
    connected() {
      if (!lostConnection) return;
      lostConnection = false;
      reread(mode());
    },
  };
}
