import { useCallback, useState } from "react";
import { COLLECTED_FAILED_TEXT, failureText, NOTICE_TITLE } from "../failureTexts";
import { sendCollected } from "../reconciliationRequests";

export interface CollectedMarks {
  /** Orders whose mark is being saved (their box is locked until the data is read again). */
  saving: ReadonlySet<string>;
  mark: (orderId: string, collected: boolean) => void;
}

/**
 * Marks an amount as handed over or not. Success reloads the dashboard, whose data the list is
 * drawn from; a failure goes to the dashboard's failure notice.
 */
export function useCollectedMarks(
  reload: () => Promise<void>,
  showFailureNotice: (title: string, error: unknown) => Promise<void>,
): CollectedMarks {
  const [saving, setSaving] = useState<ReadonlySet<string>>(() => new Set());
  const mark = useCallback(
    (orderId: string, collected: boolean) => {
      const settle = () => {
        setSaving((current) => new Set([...current].filter((id) => id !== orderId)));
      };
      setSaving((current) => new Set([...current, orderId]));
      sendCollected(orderId, collected).then(
        () => reload().finally(settle),
        (error: unknown) => {
          settle();
          void showFailureNotice(
            NOTICE_TITLE,
            new Error(failureText(error, COLLECTED_FAILED_TEXT)),
          );
        },
      );
    },
    [reload, showFailureNotice],
  );
  return { saving, mark };
}
