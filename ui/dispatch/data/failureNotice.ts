import type { ConfirmOptions } from "../../frame/confirm/confirmOptions";
import { userErrorText } from "../../service/userErrorText";

export const ACTION_FAILED_TEXT = "Não foi possível concluir a ação.";
export const NO_ANSWER_MAY_HAVE_HAPPENED_TEXT =
  "Sem resposta do servidor. A ação pode ter sido concluída: confira o painel antes de repetir.";

/** The informative dialog a failed console action shows after the data was reloaded. */
export function failureNoticeOptions(title: string, error: unknown): ConfirmOptions {
  return {
    title,
    message: userErrorText(error, ACTION_FAILED_TEXT, NO_ANSWER_MAY_HAVE_HAPPENED_TEXT),
    informative: true,
    confirmLabel: "Fechar",
  };
}
