import type { ShellBridge } from "./mode";
import {
  listenWindowEvent,
  type MonitorRecord,
  type PhysicalPosition,
  type PhysicalSize,
} from "./windowBridge";

export const SETTLE_DELAY_MS = 500;
/** Physical pixels of the window's width that stay on the monitors (not scaled). */
const VISIBLE_WIDTH_PX = 120;
/** Logical pixels of the 32 px title bar that may hang above the monitors' top. */
const TITLE_BAR_OVERHANG = 32 - 8;

/** The box around all monitors, in physical pixels; null without monitors. */
export function unionBox(
  monitors: readonly MonitorRecord[],
): { left: number; top: number; right: number; bottom: number } | null {
  if (monitors.length === 0) return null;
  return {
    left: Math.min(...monitors.map((m) => m.position.x)),
    top: Math.min(...monitors.map((m) => m.position.y)),
    right: Math.max(...monitors.map((m) => m.position.x + m.size.width)),
    bottom: Math.max(...monitors.map((m) => m.position.y + m.size.height)),
  };
}

/** Where the window must go to stay reachable; null when it may stay where it is. */
export function reachablePosition(
  position: PhysicalPosition,
  width: number,
  scale: number,
  monitors: readonly MonitorRecord[],
): PhysicalPosition | null {
  const box = unionBox(monitors);
  if (!box) return null;
  const x = Math.min(
    Math.max(position.x, box.left - width + VISIBLE_WIDTH_PX),
    box.right - VISIBLE_WIDTH_PX,
  );
  const y = Math.min(
    Math.max(position.y, box.top - TITLE_BAR_OVERHANG * scale),
    box.bottom - VISIBLE_WIDTH_PX,
  );
  return x !== position.x || y !== position.y ? { x, y } : null;
}

async function bringBack(bridge: ShellBridge): Promise<void> {
  const [maximized, minimized] = await Promise.all([
    bridge.invoke("windowIsMaximized"),
    bridge.invoke("windowIsMinimized"),
  ]);
  if (maximized === true || minimized === true) return;
  const monitors = (await bridge.invoke("listMonitors")) as MonitorRecord[];
  if (monitors.length === 0) return;
  const [position, size, scale] = (await Promise.all([
    bridge.invoke("windowOuterPosition"),
    bridge.invoke("windowOuterSize"),
    bridge.invoke("windowScaleFactor"),
  ])) as [PhysicalPosition, PhysicalSize, number];
  const target = reachablePosition(position, size.width, scale, monitors);
  if (target) await bridge.invoke("windowSetPosition", target);
}

/**
 * After the window stops moving for 500 ms, pulls it back so that part of it, title bar
 * included, stays on the monitors. Returns the function that stops watching.
 */
export function keepWindowReachable(bridge: ShellBridge): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const stopListening = listenWindowEvent(bridge, "moved", () => {
    clearTimeout(timer);
    timer = setTimeout(() => {
      void bringBack(bridge);
    }, SETTLE_DELAY_MS);
  });
  return () => {
    clearTimeout(timer);
    stopListening();
  };
}
