import { useState } from "react";
import { supportTrail } from "../../../frame/supportTrail";
import { failureText, PROBLEM_FEE_FAILED_TEXT } from "../failureTexts";
import { sendProblemFee } from "../reconciliationRequests";
import { shouldSendProblemFee, type SavingChoice } from "./problemFee";

export interface ProblemFeeState {
  /** The choice being saved, or null. */
  saving: SavingChoice;
  error: string | null;
  choose: (pay: boolean) => void;
}

/** Whether a failed delivery's fee is paid; the failure stays under the card. */
export function useProblemFee(
  problemId: string,
  current: boolean,
  reload: () => Promise<void>,
): ProblemFeeState {
  const [saving, setSaving] = useState<SavingChoice>(null);
  const [error, setError] = useState<string | null>(null);
  return {
    saving,
    error,
    choose: (pay) => {
      if (!shouldSendProblemFee(pay, current, saving)) return;
      supportTrail.tap(pay ? "Pagar taxa" : "Não pagar");
      setSaving(pay);
      setError(null);
      sendProblemFee(problemId, pay).then(
        async () => {
          await reload();
          setSaving(null);
        },
        (failure: unknown) => {
          setSaving(null);
          setError(failureText(failure, PROBLEM_FEE_FAILED_TEXT));
        },
      );
    },
  };
}
