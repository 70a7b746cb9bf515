import { useCallback, useRef, useState } from "react";

/**
 * A reducer whose dispatch answers the new state at once, so a flow can note a sequence number
 * (or any value it just changed) before its request goes out.
 */
export function useSyncedReducer<S, A>(
  reducer: (state: S, action: A) => S,
  initial: S,
): [state: S, dispatch: (action: A) => S, read: () => S] {
  const [state, setState] = useState(initial);
  const current = useRef(initial);
  const dispatch = useCallback(
    (action: A) => {
      const next = reducer(current.current, action);
      current.current = next;
      setState(next);
      return next;
    },
    [reducer],
  );
  const read = useCallback(() => current.current, []);
  return [state, dispatch, read];
}
