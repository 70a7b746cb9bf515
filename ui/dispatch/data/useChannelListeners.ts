import { useEffect, useRef } from "react";
import { getRealtimeChannel } from "../../service/realtime";
import type { RealtimeListeners } from "../../service/useRealtimeChannel";

/**
 * Listens to the page's channel without asking it to connect: the face on screen owns the
 * connection, while these listeners (shift watcher, pill, banners) follow whatever it does.
 */
export function useChannelListeners(listeners: RealtimeListeners): void {
  const latest = useRef(listeners);
  useEffect(() => {
    latest.current = listeners;
  });

  useEffect(() => {
    const channel = getRealtimeChannel();
    if (channel === null) return undefined;
    const attached = (Object.keys(latest.current) as (keyof RealtimeListeners)[]).map(
      (name) => [name, () => latest.current[name]?.()] as const,
    );
    for (const [name, handler] of attached) channel.on(name, handler);
    return () => {
      for (const [name, handler] of attached) channel.off(name, handler);
    };
  }, []);
}

/** Whether the page's channel is connected now; true when there is no channel at all. */
export function channelUsable(): boolean {
  const channel = getRealtimeChannel();
  return channel === null || channel.connected;
}
