import type { ConfirmOptions } from "../../frame/confirm/confirmOptions";
import { ifoodErrorNotice, warningNotice, type IfoodErrorNotice } from "../errors/ifoodErrorNotice";
import { pauseRangeText, type Pause } from "./pause";
import type { CreateOutcome, RemoveOutcome } from "./pauseSync";

// What the pauses card shows after a create or an end, and the question before an end.

export interface SuccessLine {
  line: string;
  second?: string;
}

export interface PauseResult {
  notice: IfoodErrorNotice | null;
  success: SuccessLine | null;
  /** Read the page again: after a change, or because the store is gone. */
  reload: boolean;
}

const IFOOD_DELAY_TEXT = "O iFood pode levar alguns minutos para exibir a alteração.";

export function createResult(outcome: CreateOutcome): PauseResult | null {
  if (outcome.status === "busy") return null;
  if (outcome.status === "failed") {
    const notice = ifoodErrorNotice(outcome.error, "createPause");
    return { notice, success: null, reload: notice.refresh };
  }
  const [firstLeft] = outcome.stillActive;
  if (firstLeft !== undefined) {
    const reason = ifoodErrorNotice(firstLeft.error, "removePause").message;
    return {
      notice: warningNotice(
        "A pausa anterior continua ativa",
        `A pausa nova foi criada, mas a anterior não foi encerrada. ${reason} Use “Encerrar pausa” na lista.`,
      ),
      success: null,
      reload: true,
    };
  }
  const line = outcome.replaced.length > 0 ? "Pausa substituída." : "Pausa criada.";
  return { notice: null, success: { line }, reload: true };
}

export function removeResult(outcome: RemoveOutcome): PauseResult | null {
  if (outcome.status === "busy") return null;
  if (outcome.status === "failed") {
    const notice = ifoodErrorNotice(outcome.error, "removePause");
    return { notice, success: null, reload: notice.refresh };
  }
  return {
    notice: null,
    success: { line: "Pausa encerrada.", second: IFOOD_DELAY_TEXT },
    reload: true,
  };
}

export function endPauseQuestion(storeName: string, pause: Pause): ConfirmOptions {
  const range = pauseRangeText(pause);
  const lines = [
    `Loja: ${storeName}`,
    `Motivo: ${pause.description === "" ? "Sem motivo" : pause.description}`,
  ];
  if (range !== "") lines.push(`Pausa das ${range}`);
  return {
    title: "Encerrar a pausa?",
    message:
      "A pausa será removida no iFood. A loja volta a receber pedidos se estiver dentro do horário de funcionamento.",
    lines,
    confirmLabel: "Encerrar pausa",
    risk: "exceptional",
  };
}

/** The action button's hint while a pause is active. */
export function replaceHint(hasActive: boolean, hasScheduled: boolean): string | null {
  if (!hasActive) return null;
  return hasScheduled
    ? "A pausa ativa agora será encerrada. As agendadas continuam."
    : "A pausa ativa agora será encerrada.";
}
