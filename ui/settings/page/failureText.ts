import { serviceMessage } from "../../dispatch/pending/actions/failureTexts";

/**
 * The service's reason (or the client's no-answer text) when there is one, else the card's own
 * sentence: the client's generic sentence for a failure without a reason says less than the card.
 */
export function failureText(error: unknown, fallback: string): string {
  return serviceMessage(error) ?? fallback;
}
