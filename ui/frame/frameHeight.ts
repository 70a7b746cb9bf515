import { useSyncExternalStore } from "react";
import { frameMode, type FrameMode } from "./mode";

export const TITLE_BAR_HEIGHT_PX = 32;

/** The height a full-window screen may use: the viewport, less the title bar in shell mode. */
export function frameHeightFor(mode: FrameMode, viewportHeight: number): number {
  return mode === "shell" ? Math.max(0, viewportHeight - TITLE_BAR_HEIGHT_PX) : viewportHeight;
}

/** Lets the style sheet follow the mode (the `--frame-height` custom property). */
export function applyModeToDocument(mode: FrameMode, root: HTMLElement): void {
  root.dataset.mode = mode;
}

function subscribeToResize(onChange: () => void): () => void {
  window.addEventListener("resize", onChange);
  return () => {
    window.removeEventListener("resize", onChange);
  };
}

export function useFrameHeight(): number {
  const viewportHeight = useSyncExternalStore(subscribeToResize, () => window.innerHeight);
  return frameHeightFor(frameMode(), viewportHeight);
}
