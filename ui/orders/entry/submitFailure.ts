import { isNoResponse } from "../../service/ApiError";
import { userErrorText } from "../../service/userErrorText";
import { ENTRY_TEXTS } from "./entryTexts";

/**
 * What a failed POST /order/manual means for the dialog. With no answer the order may have been
 * stored, so the pending list is reloaded at once and the operator is told to look before repeating.
 */
export function submitFailure(error: unknown): { errorLine: string; reloadPending: boolean } {
  if (isNoResponse(error)) return { errorLine: ENTRY_TEXTS.noAnswer, reloadPending: true };
  return { errorLine: userErrorText(error, ENTRY_TEXTS.failed), reloadPending: false };
}
