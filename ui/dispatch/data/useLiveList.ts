import { useCallback, useEffect, useRef, useState } from "react";
import { api } from "../../service/api";
import type { RealtimeListeners } from "../../service/useRealtimeChannel";
import { createLoadSequence } from "./loadSequence";
import { useChannelListeners } from "./useChannelListeners";

export interface LiveList<T> {
  list: T[];
  /** Re-reads the list; resolves with the list in force afterwards. */
  reload: () => Promise<T[]>;
}

/**
 * A list the page reads at start and again on the given channel events. Only the newest read
 * started is applied, and a failed read keeps the last list on screen.
 */
export function useLiveList<T>(
  path: string,
  normalize: (raw: unknown) => T[],
  events: readonly (keyof RealtimeListeners)[],
): LiveList<T> {
  const [list, setList] = useState<T[]>([]);
  const current = useRef<T[]>([]);
  const [sequence] = useState(createLoadSequence);

  const reload = useCallback(() => {
    const ticket = sequence.start();
    return api
      .get(path)
      .then(normalize)
      .then(
        (next) => {
          if (sequence.isLatest(ticket)) {
            current.current = next;
            setList(next);
          }
          return current.current;
        },
        () => current.current,
      );
  }, [path, normalize, sequence]);

  useEffect(() => {
    void reload();
    return () => {
      sequence.invalidate();
    };
  }, [reload, sequence]);

  const listeners: RealtimeListeners = {};
  for (const event of events) listeners[event] = () => void reload();
  useChannelListeners(listeners);
  return { list, reload };
}
