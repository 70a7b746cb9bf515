import { useCallback, useEffect, useRef, useSyncExternalStore } from "react";
import { getRealtimeChannel } from "./realtime";
import type { ChannelSocket, RealtimeEvent } from "./realtimeChannel";

export type RealtimeListeners = Partial<
  Record<RealtimeEvent | "connect" | "disconnect", () => void>
>;

/**
 * For a screen that shows live data: connects the page's channel while the screen is open,
 * attaches the screen's listeners (removing exactly those on close) and returns the screen's
 * channel connected flag.
 */
export function useRealtimeChannel(
  listeners: RealtimeListeners = {},
  channelSource: () => ChannelSocket | null = getRealtimeChannel,
): boolean {
  // The flag follows the shared channel itself: true at once when it is already connected as
  // the screen opens, and false as soon as a closing screen disconnects it, even before this
  // screen's own listeners are attached.
  const channel = channelSource();
  const subscribe = useCallback(
    (notify: () => void) => {
      if (channel === null) return () => undefined;
      channel.on("connect", notify);
      channel.on("disconnect", notify);
      return () => {
        channel.off("connect", notify);
        channel.off("disconnect", notify);
      };
    },
    [channel],
  );
  const connected = useSyncExternalStore(subscribe, () => channel?.connected ?? false);
  // The latest handlers, so a re-render never re-subscribes.
  const latest = useRef(listeners);
  useEffect(() => {
    latest.current = listeners;
  });

  useEffect(() => {
    const channel = channelSource();
    if (channel === null) return undefined;
    const onConnect = (): void => latest.current.connect?.();
    const onDisconnect = (): void => latest.current.disconnect?.();
    const eventHandlers = (Object.keys(latest.current) as (keyof RealtimeListeners)[])
      .filter((name) => name !== "connect" && name !== "disconnect")
      .map((name) => [name, () => latest.current[name]?.()] as const);

    channel.on("connect", onConnect);
    channel.on("disconnect", onDisconnect);
    for (const [name, handler] of eventHandlers) channel.on(name, handler);
    channel.connect();
    return () => {
      channel.off("connect", onConnect);
      channel.off("disconnect", onDisconnect);
      for (const [name, handler] of eventHandlers) channel.off(name, handler);
      channel.disconnect();
    };
  }, [channelSource]);

  return connected;
}
