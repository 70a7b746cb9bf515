import type { ShellBridge } from "./mode";

export type WindowEventName = "resized" | "moved";

export interface PhysicalPosition {
  x: number;
  y: number;
}

export interface PhysicalSize {
  width: number;
  height: number;
}

export interface MonitorRecord {
  name: string;
  scaleFactor: number;
  position: PhysicalPosition;
  size: PhysicalSize;
}

/** The shell's bridge also carries window events; removing a listener returns a promise. */
interface EventBridge extends ShellBridge {
  listen(event: WindowEventName, callback: (payload: unknown) => void): Promise<() => unknown>;
}

function hasEvents(bridge: ShellBridge): bridge is EventBridge {
  return typeof (bridge as Partial<EventBridge>).listen === "function";
}

/**
 * Listens to a window event until the returned function is called; a listener removed before the
 * shell confirmed the subscription is removed as soon as it does.
 */
export function listenWindowEvent(
  bridge: ShellBridge,
  event: WindowEventName,
  callback: (payload: unknown) => void,
): () => void {
  if (!hasEvents(bridge)) return () => undefined;
  let removed = false;
  let unlisten: (() => unknown) | null = null;
  void bridge.listen(event, callback).then((stop) => {
    if (removed) void stop();
    else unlisten = stop;
  });
  return () => {
    removed = true;
    if (unlisten) void unlisten();
  };
}

/** Window requests are not checked: a failure changes nothing and reaches the error report. */
export function windowCommand(bridge: ShellBridge, command: string, args?: object): void {
  void bridge.invoke(command, args);
}
