import { useCallback, useEffect, useRef, useState } from "react";
import { api } from "../../service/api";
import { createLoadSequence } from "../data/loadSequence";
import { useChannelListeners } from "../data/useChannelListeners";
import { normalizeHeldOrders, type HeldOrder } from "./heldOrder";

export interface HeldOrdersHandle {
  held: HeldOrder[];
  /** Re-reads the list; resolves with the list in force afterwards. */
  reload: () => Promise<HeldOrder[]>;
}

/** The held list: read at start and on `held_updated` and connect; a failed read keeps it. */
export function useHeldOrders(): HeldOrdersHandle {
  const [held, setHeld] = useState<HeldOrder[]>([]);
  const current = useRef<HeldOrder[]>([]);
  const [sequence] = useState(createLoadSequence);

  const reload = useCallback(() => {
    const ticket = sequence.start();
    return api
      .get("/order/held")
      .then(normalizeHeldOrders)
      .then(
        (list) => {
          if (sequence.isLatest(ticket)) {
            current.current = list;
            setHeld(list);
          }
          return current.current;
        },
        // The last list stays on screen.
        () => current.current,
      );
  }, [sequence]);

  useEffect(() => {
    void reload();
    return () => {
      sequence.invalidate();
    };
  }, [reload, sequence]);

  useChannelListeners({
    held_updated: () => void reload(),
    connect: () => void reload(),
  });
  return { held, reload };
}
