// The photo viewer's states and how a failed image read is told to the user.
import { GENERIC_FAILURE_TEXT } from "../../service/messages";

export type PhotoLoadState =
  | { phase: "loading" }
  | { phase: "ready"; source: string }
  | { phase: "error"; message: string; retry: boolean; gone: boolean };

export const PHOTO_GONE_TEXT = "A foto desta entrega já foi apagada.";
export const PHOTO_FAILED_TEXT = "Não foi possível carregar a foto.";

function messageOf(error: unknown): string {
  if (typeof error !== "object" || error === null) return "";
  const { message } = error as { message?: unknown };
  // The API client's stand-in for a missing reason is no reason of the service's.
  const text = typeof message === "string" ? message.trim() : "";
  return text === GENERIC_FAILURE_TEXT ? "" : text;
}

function statusOf(error: unknown): number | null {
  if (typeof error !== "object" || error === null) return null;
  const { status } = error as { status?: unknown };
  return typeof status === "number" ? status : null;
}

/**
 * A deleted photo (404) is gone for good; other refusals are final too; no answer, or anything
 * unexpected, may work on a second try.
 */
export function photoLoadFailure(error: unknown): PhotoLoadState & { phase: "error" } {
  const status = statusOf(error);
  const message = messageOf(error);
  if (status === 404) return { phase: "error", message: PHOTO_GONE_TEXT, retry: false, gone: true };
  if (status !== null && status >= 400 && status <= 499 && message !== "") {
    return { phase: "error", message, retry: false, gone: false };
  }
  if (status === 0 && message !== "") return { phase: "error", message, retry: true, gone: false };
  return { phase: "error", message: PHOTO_FAILED_TEXT, retry: true, gone: false };
}
