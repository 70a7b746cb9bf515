// What the operator reads when an order action fails.
import { GENERIC_FAILURE_TEXT } from "../../../service/messages";

export interface ActionTexts {
  /** The failure notice's title. */
  title: string;
  /** Shown when the service gave no reason. */
  fallback: string;
  /** No answer came: the action may have happened, so the operator checks before repeating. */
  noAnswer: string;
}

export const PICKED_UP_TEXTS: ActionTexts = {
  title: "A retirada não foi marcada",
  fallback: "Não foi possível marcar a retirada.",
  noAnswer:
    "Sem resposta do servidor. A retirada pode ter sido marcada: confira os Pendentes antes de repetir.",
};

export const DISMISS_TEXTS: ActionTexts = {
  title: "O pedido cancelado não foi dispensado",
  fallback: "Não foi possível dispensar o pedido cancelado.",
  noAnswer:
    "Sem resposta do servidor. O pedido pode ter sido dispensado: confira os Pendentes antes de repetir.",
};

export const BUILD_ROUTE_TEXTS: ActionTexts = {
  title: "A rota não foi montada",
  fallback: "Não foi possível atribuir a rota.",
  noAnswer:
    "Sem resposta do servidor. A rota pode ter sido montada: confira as rotas antes de repetir.",
};

export const CANCEL_FAILED_TEXT = "Não foi possível cancelar o pedido. Tente novamente.";
export const CANCEL_NO_ANSWER_TEXT =
  "Sem resposta do servidor. O pedido pode ter sido cancelado: confira os Pendentes antes de repetir.";

function statusOf(error: unknown): number | null {
  if (typeof error !== "object" || error === null) return null;
  const { status } = error as { status?: unknown };
  return typeof status === "number" ? status : null;
}

/**
 * The service's own reason, or null. The API client fills in its generic sentence when the
 * service sent none; that one is no reason, so the action's own sentence is shown instead.
 */
export function serviceMessage(error: unknown): string | null {
  if (typeof error !== "object" || error === null) return null;
  const { message } = error as { message?: unknown };
  if (typeof message !== "string") return null;
  const trimmed = message.trim();
  return trimmed === "" || trimmed === GENERIC_FAILURE_TEXT ? null : trimmed;
}

export function isNoAnswer(error: unknown): boolean {
  return statusOf(error) === 0;
}

export function actionFailureText(error: unknown, texts: ActionTexts): string {
  if (isNoAnswer(error)) return texts.noAnswer;
  return serviceMessage(error) ?? texts.fallback;
}

/** The cancel dialog shows the service's reason only for refusals, never for its own faults. */
export function cancelFailureText(error: unknown): string {
  if (isNoAnswer(error)) return CANCEL_NO_ANSWER_TEXT;
  const status = statusOf(error);
  const message = serviceMessage(error);
  return status !== null && status < 500 && message !== null ? message : CANCEL_FAILED_TEXT;
}
