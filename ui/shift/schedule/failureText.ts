import { GENERIC_FAILURE_TEXT } from "../../service/messages";
import { userErrorText } from "../../service/userErrorText";

/**
 * The service's reason for a failure, else the screen's own sentence. The API client's generic
 * sentence (the service sent no reason) is no reason; its no-answer texts stay as they are.
 */
export function failureText(error: unknown, fallback: string): string {
  const text = userErrorText(error, fallback);
  return text.trim() === GENERIC_FAILURE_TEXT ? fallback : text;
}
