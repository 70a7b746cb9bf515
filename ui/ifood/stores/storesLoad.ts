import { api } from "../../service/api";
import { ifoodErrorNotice, type IfoodErrorNotice } from "../errors/ifoodErrorNotice";
import { normalizePauseList, type Pause } from "../pauses/pause";
import { merchantPath, normalizeMerchants, type IfoodMerchant } from "./merchants";

// One load of the page: the store list, then the pauses of every linked store in parallel.

export type StoresLoadResult =
  | {
      kind: "loaded";
      stores: IfoodMerchant[];
      /** Per linked store: its pauses, or null when their read failed. */
      pauseReads: Map<string, Pause[] | null>;
      pauseNotices: Record<string, IfoodErrorNotice>;
    }
  | { kind: "failed"; notice: IfoodErrorNotice };

export interface StoresReads {
  merchants(): Promise<unknown>;
  interruptions(merchantId: string): Promise<unknown>;
}

export const serviceReads: StoresReads = {
  merchants: () => api.get("/ifood/merchants"),
  interruptions: (merchantId) => api.get(`${merchantPath(merchantId)}/interruptions`),
};

export async function loadStores(reads: StoresReads): Promise<StoresLoadResult> {
  let stores: IfoodMerchant[];
  try {
    stores = normalizeMerchants(await reads.merchants());
  } catch (error) {
    return { kind: "failed", notice: ifoodErrorNotice(error, "loadStores") };
  }
  const linked = stores.filter((store) => store.linked);
  // Each store's pauses may fail alone.
  const answers = await Promise.allSettled(
    linked.map((store) => reads.interruptions(store.merchantId)),
  );
  const pauseReads = new Map<string, Pause[] | null>();
  const pauseNotices: Record<string, IfoodErrorNotice> = {};
  linked.forEach((store, index) => {
    const answer = answers[index];
    if (answer?.status === "fulfilled") {
      pauseReads.set(store.merchantId, normalizePauseList(answer.value));
    } else {
      pauseReads.set(store.merchantId, null);
      pauseNotices[store.merchantId] = ifoodErrorNotice(answer?.reason, "loadPauses");
    }
  });
  return { kind: "loaded", stores, pauseReads, pauseNotices };
}
