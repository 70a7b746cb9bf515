// What the e-mail confirmation dialog says, from the sender's state.
import { countdownText } from "../../service/lockout";

export const CONFIRM_FAILURE_TEXT = "Não foi possível confirmar o e-mail. Tente novamente.";

/** The line above the code field. */
export function codeIntroLine(sending: boolean, codeSent: boolean, maskedEmail: string): string {
  if (sending) return "Enviando código…";
  if (codeSent) return `Código enviado para ${maskedEmail}. O código vale por 30 minutos.`;
  return `Selecione “Enviar código” para receber o código de 6 dígitos em ${maskedEmail}.`;
}

/** "Enviar código em 1:05" while waiting, "Reenviar…" once a code was sent. */
export function sendButtonLabel(waitSeconds: number, codeSent: boolean): string {
  const verb = codeSent ? "Reenviar" : "Enviar";
  return waitSeconds > 0 ? `${verb} código em ${countdownText(waitSeconds)}` : `${verb} código`;
}
