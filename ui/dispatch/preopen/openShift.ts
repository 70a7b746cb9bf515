import { userErrorText } from "../../service/userErrorText";

export const OPEN_SHIFT_CONFIRM = {
  title: "Abrir turno?",
  message: "Os pedidos do iFood passam a entrar no painel até o turno ser fechado.",
  confirmLabel: "Abrir turno",
  risk: "routine",
} as const;

export const OPEN_SHIFT_FAILED_TEXT = "Não foi possível abrir o turno.";
const ALREADY_OPEN_PREFIX = "Já existe um turno aberto";

/** A refused opening either shows its text or, when another device got there first, re-reads. */
export type OpenFailureOutcome = { kind: "show"; text: string } | { kind: "reread" };

export function openFailureOutcome(error: unknown): OpenFailureOutcome {
  const text = userErrorText(error, OPEN_SHIFT_FAILED_TEXT);
  return text.startsWith(ALREADY_OPEN_PREFIX) ? { kind: "reread" } : { kind: "show", text };
}
