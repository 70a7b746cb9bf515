import { useCallback, useEffect, useRef, useState, useSyncExternalStore } from "react";
import { createLoadSequence } from "../../dispatch/data/loadSequence";
import { servicePauseRequests } from "../pauses/pauseRequests";
import { PauseSync } from "../pauses/pauseSync";
import { INITIAL_STORES_PAGE, loadFinished, loadStarted, pollingStops } from "./pageState";
import { loadStores, serviceReads, type StoresReads } from "./storesLoad";

export const STORES_POLL_MS = 60_000;
export const PAGE_CLOCK_MS = 30_000;

/**
 * The stores page's data: the list and the pauses of its linked stores, read on entry, every
 * minute (unless the integration is not released or configured) and on demand; only the newest
 * load counts. Also the page clock and the counter that makes the detail card read again.
 */
export function useStoresPage(reads: StoresReads = serviceReads) {
  const [state, setState] = useState(INITIAL_STORES_PAGE);
  const [sync] = useState(() => new PauseSync(servicePauseRequests));
  const [sequence] = useState(createLoadSequence);
  const [clock, setClock] = useState(() => Date.now());
  const [detailVersion, setDetailVersion] = useState(0);
  const stopPolling = useRef(false);
  const syncVersion = useSyncExternalStore(sync.subscribe, sync.getVersion);

  /** Reads the page; the state is touched only when the answers come. */
  const fetchPage = useCallback(() => {
    const ticket = sequence.start();
    void loadStores(reads).then((result) => {
      if (!sequence.isLatest(ticket)) return;
      // Set with the answer, not after the render it causes: a tick may come in between.
      stopPolling.current = pollingStops(result);
      if (result.kind === "loaded") {
        for (const [merchantId, read] of result.pauseReads) sync.ingestRead(merchantId, read);
      }
      setState((current) => loadFinished(current, result));
    });
  }, [reads, sequence, sync]);

  const load = useCallback(() => {
    setState(loadStarted);
    fetchPage();
  }, [fetchPage]);

  useEffect(() => {
    // The page starts as refreshing, so the first load only reads.
    fetchPage();
    const poll = setInterval(() => {
      if (!stopPolling.current) load();
    }, STORES_POLL_MS);
    const tick = setInterval(() => {
      setClock(Date.now());
    }, PAGE_CLOCK_MS);
    return () => {
      clearInterval(poll);
      clearInterval(tick);
      // Leaving the page drops any load in flight.
      sequence.invalidate();
    };
  }, [fetchPage, load, sequence]);

  // Every change of the pauses renews the clock, so the statuses are drawn against "now".
  useEffect(
    () =>
      sync.subscribe(() => {
        setClock(Date.now());
      }),
    [sync],
  );

  const refresh = useCallback(() => {
    setClock(Date.now());
    setDetailVersion((version) => version + 1);
    load();
  }, [load]);

  return { state, sync, syncVersion, clock, detailVersion, load, refresh };
}
