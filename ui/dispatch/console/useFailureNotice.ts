import { useCallback } from "react";
import { useConfirm } from "../../frame/confirm/ConfirmProvider";
import { failureNoticeOptions } from "../data/failureNotice";

/**
 * `showFailureNotice(title, error)`: reloads the data first (an action without answer may have
 * taken effect), then tells the operator what failed in a dialog with "Fechar".
 */
export function useFailureNotice(reload: (() => Promise<void>) | null) {
  const confirm = useConfirm();
  return useCallback(
    async (title: string, error: unknown) => {
      if (reload !== null) await reload();
      await confirm(failureNoticeOptions(title, error));
    },
    [confirm, reload],
  );
}
