import { serviceMessage } from "../../dispatch/pending/actions/failureTexts";

/**
 * The service's own reason when it gave one (a used e-mail, a courier on the open shift's
 * roster), else the screen's sentence for the action.
 */
export function failureText(error: unknown, fallback: string): string {
  return serviceMessage(error) ?? fallback;
}
