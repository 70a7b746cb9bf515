import { useState } from "react";
import { failureText } from "../failureTexts";
import { sendFee } from "../reconciliationRequests";
import { FEE_FAILED_TEXT, feeToInform, type FeeChange } from "./feeFormRules";

export interface FeeFormState {
  text: string;
  setText: (text: string) => void;
  error: string | null;
  sending: boolean;
  inform: () => void;
  waive: () => void;
  reset: () => void;
}

/**
 * One fee form: the typed fee, its error line and the request in flight. Success reloads the
 * dashboard (the card then shows what the service recorded) and tells the caller.
 */
export function useFeeForm(
  orderId: string,
  reload: () => Promise<void>,
  onSaved?: () => void,
): FeeFormState {
  const [text, setText] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [sending, setSending] = useState(false);

  const send = (change: FeeChange) => {
    if (sending) return;
    setSending(true);
    setError(null);
    sendFee(orderId, change).then(
      async () => {
        await reload();
        setSending(false);
        onSaved?.();
      },
      (failure: unknown) => {
        setSending(false);
        setError(failureText(failure, FEE_FAILED_TEXT));
      },
    );
  };

  return {
    text,
    setText,
    error,
    sending,
    inform: () => {
      if (sending) return;
      const outcome = feeToInform(text);
      if ("error" in outcome) setError(outcome.error);
      else send(outcome.change);
    },
    waive: () => {
      send({ kind: "waive" });
    },
    reset: () => {
      send({ kind: "reset" });
    },
  };
}
