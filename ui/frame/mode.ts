// Shell mode: the desktop shell injects its bridge before any page script runs.

export interface ShellBridge {
  label: string;
  invoke(command: string, args?: object): Promise<unknown>;
}

declare global {
  interface Window {
    __ZUMBRA__?: ShellBridge;
  }
}

export type FrameMode = "shell" | "browser";

export function detectMode(win: Window): FrameMode {
  return typeof win.__ZUMBRA__?.invoke === "function" ? "shell" : "browser";
}

let decidedMode: FrameMode | null = null;

/** The mode is decided once, on first use, and kept for the life of the page. */
export function frameMode(): FrameMode {
  decidedMode ??= detectMode(window);
  return decidedMode;
}

export function isShellMode(): boolean {
  return frameMode() === "shell";
}

/** The bridge, present only in shell mode. */
export function shellBridge(): ShellBridge | null {
  return isShellMode() ? (window.__ZUMBRA__ ?? null) : null;
}
