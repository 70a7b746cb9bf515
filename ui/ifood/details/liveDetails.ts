import { serviceErrorText } from "../orders/actionTexts";
import { normalizeIfoodDetails, type IfoodOrderDetails } from "./ifoodDetails";

export type LiveDetailsState =
  | { phase: "idle" }
  | { phase: "loading" }
  | { phase: "ready"; details: IfoodOrderDetails }
  | { phase: "error"; message: string };

export const DETAILS_FAILED_TEXT = "Não foi possível consultar o iFood.";

export function ifoodDetailsPath(orderId: string): string {
  return `/order/${encodeURIComponent(orderId)}/ifood-details`;
}

/** The state after an answer (or a failure) of the details request. */
export function settleDetails(
  outcome: { ok: true; raw: unknown } | { ok: false; error: unknown },
): LiveDetailsState {
  if (!outcome.ok)
    return { phase: "error", message: serviceErrorText(outcome.error, DETAILS_FAILED_TEXT) };
  try {
    return { phase: "ready", details: normalizeIfoodDetails(outcome.raw) };
  } catch {
    return { phase: "error", message: DETAILS_FAILED_TEXT };
  }
}
