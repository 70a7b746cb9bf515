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
  loadedOnce: boolean;
}

export const INITIAL_STORES_PAGE: StoresPageState = {
  view: { kind: "loading" },
  pauseNotices: {},
  // The first load starts with the page.
  refreshing: true,
  refreshNotice: null,
  loadedOnce: false,
};

export function loadStarted(state: StoresPageState): StoresPageState {
  return { ...state, refreshing: true };
}

/**
 * Whether the timed reload waits after this load: the integration is not released or not
 * configured (a notice that is no error).
 */
export function pollingStops(result: StoresLoadResult): boolean {
  return result.kind !== "loaded" && result.notice.tone !== "error";
}

export function loadFinished(state: StoresPageState, result: StoresLoadResult): StoresPageState {
  if (result.kind === "loaded") {
    return {
      view: { kind: "ready", stores: result.stores },
      // The previous load's notices go as a whole.
      pauseNotices: result.pauseNotices,
      refreshing: false,
      refreshNotice: null,
      loadedOnce: true,
    };
  }
  const { notice } = result;
  if (state.loadedOnce) return { ...state, refreshing: false, refreshNotice: notice };
  return { ...state, view: { kind: "error", notice }, refreshing: false };
}

/** The selected store, else the first of the list. */
export function selectedStore(
  stores: readonly IfoodMerchant[],
  selectedId: string | null,
): IfoodMerchant | undefined {
  return stores.find((store) => store.merchantId === selectedId) ?? stores[0];
}
