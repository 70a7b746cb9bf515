import { parsePositiveMoney } from "../../../orders/money/parseMoney";

export const FEE_REQUIRED_TEXT = "Informe a taxa (ex.: 7,50) ou marque “Isenta”.";
export const FEE_FAILED_TEXT = "Não foi possível informar a taxa.";

/** What a fee form sends: a fee above zero, the waiver ("Isenta"), or back to not informed. */
export type FeeChange = { kind: "inform"; fee: number } | { kind: "waive" } | { kind: "reset" };

/** "Informar": the typed fee when it is above zero, else the sentence that asks for one. */
export function feeToInform(text: string): { change: FeeChange } | { error: string } {
  const fee = parsePositiveMoney(text);
  return fee === null ? { error: FEE_REQUIRED_TEXT } : { change: { kind: "inform", fee } };
}

/** The form's buttons: "Isenta" is not offered for an order cancelled on the street. */
export function feeFormButtons(options: { cancelled: boolean; correction: boolean }) {
  return { waive: !options.cancelled, reset: options.correction };
}
