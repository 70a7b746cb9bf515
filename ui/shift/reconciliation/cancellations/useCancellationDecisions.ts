import { useCallback, useState } from "react";
import { DECISION_FAILED_TEXT, failureText, NOTICE_TITLE } from "../failureTexts";
import { sendCancellationDecision } from "../reconciliationRequests";

export interface CancellationDecisions {
  /** Orders whose decision is being saved. */
  saving: ReadonlySet<string>;
  decide: (orderId: string, payFee: boolean) => void;
}

/**
 * Records whether a cancelled order's fee is paid (the decision already taken may be sent again).
 * Success reloads the dashboard; a failure goes to the dashboard's failure notice.
 */
export function useCancellationDecisions(
  shiftId: string,
  reload: () => Promise<void>,
  showFailureNotice: (title: string, error: unknown) => Promise<void>,
): CancellationDecisions {
  const [saving, setSaving] = useState<ReadonlySet<string>>(() => new Set());
  const decide = useCallback(
    (orderId: string, payFee: boolean) => {
      const settle = () => {
        setSaving((current) => new Set([...current].filter((id) => id !== orderId)));
      };
      setSaving((current) => new Set([...current, orderId]));
      sendCancellationDecision(shiftId, orderId, payFee).then(
        () => reload().finally(settle),
        (error: unknown) => {
          settle();
          void showFailureNotice(NOTICE_TITLE, new Error(failureText(error, DECISION_FAILED_TEXT)));
        },
      );
    },
    [shiftId, reload, showFailureNotice],
  );
  return { saving, decide };
}
