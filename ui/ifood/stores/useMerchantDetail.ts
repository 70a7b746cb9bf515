import { useEffect, useRef, useState } from "react";
import { createLoadSequence } from "../../dispatch/data/loadSequence";
import { api } from "../../service/api";
import { ifoodErrorNotice, type IfoodErrorNotice } from "../errors/ifoodErrorNotice";
import { merchantPath, normalizeMerchantDetail, type IfoodMerchantDetail } from "./merchants";

export interface MerchantDetailState {
  detail: IfoodMerchantDetail | null;
  notice: IfoodErrorNotice | null;
}

/**
 * What a failed read does to the card: a failure that may pass leaves the detail on screen
 * without a notice; any other failure replaces it with the notice.
 */
export function detailAfterFailure(
  state: MerchantDetailState,
  notice: IfoodErrorNotice,
): MerchantDetailState {
  if (state.detail !== null && notice.retryable) return state;
  return { detail: null, notice };
}

/**
 * The selected store's detail, read when the card shows, when the page's version changes and on
 * "Tentar novamente" (not on the timed reload); the newest answer wins.
 */
export function useMerchantDetail(merchantId: string, version: number, onStoreGone: () => void) {
  const [state, setState] = useState<MerchantDetailState>({ detail: null, notice: null });
  const [attempt, setAttempt] = useState(0);
  const [sequence] = useState(createLoadSequence);
  const storeGone = useRef(onStoreGone);
  useEffect(() => {
    storeGone.current = onStoreGone;
  });

  useEffect(() => {
    const ticket = sequence.start();
    api.get(merchantPath(merchantId)).then(
      (answer) => {
        if (!sequence.isLatest(ticket)) return;
        try {
          const detail = normalizeMerchantDetail(answer);
          setState({ detail, notice: null });
        } catch (error) {
          setState((current) => detailAfterFailure(current, ifoodErrorNotice(error, "loadStore")));
        }
      },
      (error: unknown) => {
        if (!sequence.isLatest(ticket)) return;
        const notice = ifoodErrorNotice(error, "loadStore");
        setState((current) => detailAfterFailure(current, notice));
        if (notice.refresh) storeGone.current();
      },
    );
    return () => {
      sequence.invalidate();
    };
  }, [merchantId, version, attempt, sequence]);

  const retry = () => {
    setAttempt((count) => count + 1);
  };
  return { ...state, retry };
}
