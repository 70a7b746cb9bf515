import { useEffect, useState } from "react";
import { api } from "../../service/api";
import { ifoodDetailsPath, settleDetails, type LiveDetailsState } from "./liveDetails";

/**
 * iFood's live data for the selected order, asked again when the selection changes or on retry.
 * An answer for an order no longer selected is dropped.
 */
export function useLiveDetails(orderId: string | null) {
  const [state, setState] = useState<{ key: string | null; live: LiveDetailsState }>({
    key: null,
    live: { phase: "idle" },
  });
  const [attempt, setAttempt] = useState(0);
  const key = orderId === null ? null : `${orderId}\u0000${String(attempt)}`;

  useEffect(() => {
    if (orderId === null || key === null) return undefined;
    let current = true;
    api.get(ifoodDetailsPath(orderId)).then(
      (raw) => {
        if (current) setState({ key, live: settleDetails({ ok: true, raw }) });
      },
      (error: unknown) => {
        if (current) setState({ key, live: settleDetails({ ok: false, error }) });
      },
    );
    return () => {
      current = false;
    };
  }, [orderId, key]);

  // Until this selection's answer arrives, the block is loading (never the previous order's data).
  const live: LiveDetailsState =
    orderId === null ? { phase: "idle" } : state.key === key ? state.live : { phase: "loading" };
  return {
    live,
    retry: () => {
      setAttempt((value) => value + 1);
    },
  };
}
