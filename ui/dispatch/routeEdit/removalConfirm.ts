import { createElement } from "react";
import type { ConfirmOptions } from "../../frame/confirm/confirmOptions";
import { RemovalNotice } from "./RemovalNotice";
import type { RemovalQuestion } from "./removalTexts";

/** The confirmation asked before orders leave a dispatched route. */
export function removalConfirm(question: RemovalQuestion): ConfirmOptions {
  return {
    title: question.title,
    notice: createElement(RemovalNotice, { rows: question.rows }),
    highlight: question.highlight,
    confirmLabel: "Remover",
    cancelLabel: "Voltar",
    tone: "danger",
  };
}
