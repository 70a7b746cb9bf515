import { useCallback, useEffect, useReducer, useRef, useState } from "react";
import { createLoadSequence } from "../../dispatch/data/loadSequence";
import { useConfirm } from "../../frame/confirm/ConfirmProvider";
import { api } from "../../service/api";
import { useActionRegistry } from "../../service/useActionRegistry";
import {
  CANCEL_ACTION,
  canSubmit,
  cancellationConfirm,
  cancellationReducer,
  INITIAL_CANCELLATION_STATE,
  normalizeReasons,
  reasonsFailureText,
  REQUEST_TIMEOUT_MS,
  requestBody,
  submitFailureText,
  type CancellationEndpoints,
} from "./cancellationState";

export interface CancellationCallbacks {
  onSent: () => unknown;
  onFailed?: () => unknown;
}

/** The dialog's reasons, form and one submit at a time (its own registry, under the order id). */
export function useCancellationRequest(
  endpoints: CancellationEndpoints,
  orderId: string,
  callbacks: CancellationCallbacks,
) {
  const [state, dispatch] = useReducer(cancellationReducer, INITIAL_CANCELLATION_STATE);
  const registry = useActionRegistry();
  const confirm = useConfirm();
  const asking = useRef(false);
  const [sequence] = useState(createLoadSequence);
  const { reasons: reasonsPath, request: requestPath } = endpoints;

  const loadReasons = useCallback(() => {
    const ticket = sequence.start();
    dispatch({ type: "loadStarted" });
    api.get(reasonsPath).then(
      (raw) => {
        if (!sequence.isLatest(ticket)) return;
        try {
          dispatch({ type: "loaded", reasons: normalizeReasons(raw) });
        } catch (failure) {
          dispatch({ type: "loadFailed", message: reasonsFailureText(failure) });
        }
      },
      (failure: unknown) => {
        if (sequence.isLatest(ticket)) {
          dispatch({ type: "loadFailed", message: reasonsFailureText(failure) });
        }
      },
    );
  }, [reasonsPath, sequence]);

  useEffect(() => {
    loadReasons();
    return () => {
      sequence.invalidate();
    };
  }, [loadReasons, sequence]);

  const running = registry.isRunning(orderId);

  const submit = async () => {
    const current = state;
    if (!canSubmit(current) || asking.current || registry.isRunning(orderId)) return;
    asking.current = true;
    let confirmed: boolean;
    try {
      confirmed = await confirm(cancellationConfirm(current));
    } finally {
      asking.current = false;
    }
    if (!confirmed) return;
    dispatch({ type: "submitStarted" });
    const outcome = await registry.run(orderId, CANCEL_ACTION, () =>
      api.post(requestPath, requestBody(current), { timeoutMs: REQUEST_TIMEOUT_MS }),
    );
    if (outcome.status === "busy") return;
    if (outcome.status === "failed") {
      dispatch({ type: "submitFailed", message: submitFailureText(outcome.error) });
      await callbacks.onFailed?.();
      return;
    }
    dispatch({ type: "sent" });
    await callbacks.onSent();
  };

  return {
    state,
    running,
    retryReasons: loadReasons,
    choose: (cancelCodeId: string) => {
      dispatch({ type: "choose", cancelCodeId });
    },
    writeNote: (text: string) => {
      dispatch({ type: "note", text });
    },
    submit,
  };
}
