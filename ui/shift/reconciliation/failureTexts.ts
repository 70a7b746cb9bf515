import { serviceMessage } from "../../dispatch/pending/actions/failureTexts";

/** The dashboard failure notice's title for the decisions it reports. */
export const NOTICE_TITLE = "A Conferência não foi atualizada";
export const COLLECTED_FAILED_TEXT = "Não foi possível marcar o valor como recebido.";
export const DECISION_FAILED_TEXT = "Não foi possível registrar a decisão.";
export const PROBLEM_FEE_FAILED_TEXT = "Não foi possível registrar a decisão. Tente novamente.";

/** The service's reason when it gave one, else the action's own sentence. */
export function failureText(error: unknown, fallback: string): string {
  return serviceMessage(error) ?? fallback;
}
