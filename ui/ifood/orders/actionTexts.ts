import { GENERIC_FAILURE_TEXT } from "../../service/messages";
import { userErrorText } from "../../service/userErrorText";

/** Every action of a card runs under the order's id with one of these names. */
export const CARD_ACTION = { gestorAccepted: "gestor-accepted", ready: "ready" } as const;

/** The ready notice and the Gestor statement are given 45 s. */
export const CARD_ACTION_TIMEOUT_MS = 45_000;

export const READY_LABEL = "Avisar pedido pronto";
export const READY_RUNNING_LABEL = "Avisando…";
export const GESTOR_LABEL = "Já aceitei no Gestor";
export const GESTOR_RUNNING_LABEL = "Enviando…";
export const WAITING_GESTOR_TEXT = "Aguardando confirmação no Gestor";
export const CONCLUDED_STRIP_TEXT = "Concluído no iFood · falta o “Entregue” do motoboy";

/**
 * The service's reason when it gave one; the client's generic sentence (no reason given) gives
 * way to the action's own; no answer at all has its own sentence, since it may have worked.
 */
export function actionFailureText(error: unknown, fallback: string, noAnswerText: string): string {
  const text = userErrorText(error, fallback, noAnswerText);
  return text.trim() === GENERIC_FAILURE_TEXT ? fallback : text;
}

export function readyFailureText(error: unknown): string {
  return actionFailureText(
    error,
    "Não foi possível avisar o iFood.",
    "Sem resposta do servidor. O pedido pode ter sido marcado como pronto: verifique no Gestor de Pedidos antes de repetir.",
  );
}

/**
 * For reads: the service's own reason when it answered with one, else the screen's sentence (a
 * lost answer or the client's generic text is no reason of the service's).
 */
export function serviceErrorText(error: unknown, fallback: string): string {
  if (typeof error !== "object" || error === null) return fallback;
  const { status, message } = error as { status?: unknown; message?: unknown };
  if (typeof status !== "number" || status <= 0 || typeof message !== "string") return fallback;
  const text = message.trim();
  return text === "" || text === GENERIC_FAILURE_TEXT ? fallback : text;
}
