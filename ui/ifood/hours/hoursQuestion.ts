import type { ConfirmOptions } from "../../frame/confirm/confirmOptions";
import type { DayChange } from "./weekHours";

/** The question before the week is replaced in iFood, one line per changed day. */
export function hoursSaveQuestion(
  storeName: string,
  changes: readonly DayChange[],
): ConfirmOptions {
  return {
    title: "Salvar o horário de funcionamento?",
    message: `${storeName}: o horário atual será substituído no iFood. Dias que mudam:`,
    lines: changes.map((change) => `${change.label}: ${change.before} → ${change.after}`),
    confirmLabel: "Salvar horário",
  };
}
