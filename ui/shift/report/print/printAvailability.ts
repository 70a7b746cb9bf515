import type { ReportPeriod } from "../reportPeriod";

/** The store name printed on the report, read from GET /store/me when the dialog opens. */
export type StoreNameState =
  { state: "loading" } | { state: "error" } | { state: "ready"; name: string };

export type PrintAvailability = { available: true } | { available: false; hint: string | null };

export const REFRESH_HINT = "Não foi possível carregar os dados do turno. Atualize a tela.";
export const CLOSED_ONLY_HINT = "Disponível só com o turno fechado.";

/** Whether the PDF buttons work, and the hint they show when they do not. */
export function printAvailability(period: ReportPeriod, store: StoreNameState): PrintAvailability {
  if (period.state === "loading" || store.state === "loading") {
    return { available: false, hint: null };
  }
  if (period.state === "error" || store.state === "error") {
    return { available: false, hint: REFRESH_HINT };
  }
  if (period.closedAt !== null) return { available: true };
  return { available: false, hint: CLOSED_ONLY_HINT };
}
