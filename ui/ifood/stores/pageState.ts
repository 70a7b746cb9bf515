import type { IfoodErrorNotice } from "../errors/ifoodErrorNotice";
import type { IfoodMerchant } from "./merchants";
import type { StoresLoadResult } from "./storesLoad";

export type StoresView =
  | { kind: "loading" }
  | { kind: "ready"; stores: IfoodMerchant[] }
  | { kind: "error"; notice: IfoodErrorNotice };

export interface StoresPageState {
  view: StoresView;
  pauseNotices: Record<string, IfoodErrorNotice>;
  refreshing: boolean;
  /** A failed reload after a successful one: shown above the list that stays. */
  refreshNotice: IfoodErrorNotice | null;
  /** The integration is not released or not configured: the timed reload waits. */
  stopPolling: boolean;
  loadedOnce: boolean;
}

export const INITIAL_STORES_PAGE: StoresPageState = {
  view: { kind: "loading" },
  pauseNotices: {},
  // The first load starts with the page.
  refreshing: true,
  refreshNotice: null,
  stopPolling: false,
  loadedOnce: false,
};

export function loadStarted(state: StoresPageState): StoresPageState {
  return { ...state, refreshing: true };
}

export function loadFinished(state: StoresPageState, result: StoresLoadResult): StoresPageState {
  if (result.kind === "loaded") {
    return {
      view: { kind: "ready", stores: result.stores },
      // The previous load's notices go as a whole.
      pauseNotices: result.pauseNotices,
      refreshing: false,
      refreshNotice: null,
      stopPolling: false,
      loadedOnce: true,
    };
  }
  const { notice } = result;
  const stopPolling = notice.tone !== "error";
  if (state.loadedOnce) {
    return { ...state, refreshing: false, refreshNotice: notice, stopPolling };
  }
  return { ...state, view: { kind: "error", notice }, refreshing: false, stopPolling };
}

/** The selected store, else the first of the list. */
export function selectedStore(
  stores: readonly IfoodMerchant[],
  selectedId: string | null,
): IfoodMerchant | undefined {
  return stores.find((store) => store.merchantId === selectedId) ?? stores[0];
}
