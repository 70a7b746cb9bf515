import type { ConfirmOptions } from "../../frame/confirm/confirmOptions";
import { isRecord } from "../../service/responseBody";
import { actionFailureText, serviceErrorText } from "../orders/actionTexts";

/** The two service paths the dialog works with: an order of the shift or a held order. */
export interface CancellationEndpoints {
  reasons: string;
  request: string;
}

export interface CancellationReason {
  cancelCodeId: string;
  description: string;
}

export const NOTE_MAX_LENGTH = 255;
export const REQUEST_TIMEOUT_MS = 45_000;
/** The submit runs under the order's id in the dialog's registry. */
export const CANCEL_ACTION = "cancel";

export const REASONS_FAILED_TEXT = "Não foi possível consultar os motivos no iFood.";

export function orderCancellationEndpoints(orderId: string): CancellationEndpoints {
  const id = encodeURIComponent(orderId);
  return {
    reasons: `/order/${id}/cancellation-reasons`,
    request: `/order/${id}/request-cancellation`,
  };
}

export function heldCancellationEndpoints(heldOrderId: string): CancellationEndpoints {
  const id = encodeURIComponent(heldOrderId);
  return {
    reasons: `/order/held/${id}/cancellation-reasons`,
    request: `/order/held/${id}/request-cancellation`,
  };
}

const textOf = (value: unknown): string =>
  typeof value === "string" ? value : typeof value === "number" ? String(value) : "";

/** The reasons iFood offers; a null answer is no reason at all. */
export function normalizeReasons(raw: unknown): CancellationReason[] {
  if (raw === null || raw === undefined) return [];
  if (!Array.isArray(raw)) throw new Error(REASONS_FAILED_TEXT);
  return raw.flatMap((entry): CancellationReason[] => {
    if (!isRecord(entry)) return [];
    const cancelCodeId = textOf(entry.cancelCodeId);
    if (cancelCodeId === "") return [];
    return [{ cancelCodeId, description: textOf(entry.description) }];
  });
}

export interface CancellationState {
  /** Null until loaded, and after a failed load. */
  reasons: CancellationReason[] | null;
  loading: boolean;
  reasonsError: string;
  chosen: string;
  note: string;
  submitError: string;
  sent: boolean;
}

export const INITIAL_CANCELLATION_STATE: CancellationState = {
  reasons: null,
  loading: true,
  reasonsError: "",
  chosen: "",
  note: "",
  submitError: "",
  sent: false,
};

export type CancellationEvent =
  | { type: "loadStarted" }
  | { type: "loaded"; reasons: CancellationReason[] }
  | { type: "loadFailed"; message: string }
  | { type: "choose"; cancelCodeId: string }
  | { type: "note"; text: string }
  | { type: "submitStarted" }
  | { type: "submitFailed"; message: string }
  | { type: "sent" };

export function cancellationReducer(
  state: CancellationState,
  event: CancellationEvent,
): CancellationState {
  switch (event.type) {
    case "loadStarted":
      return { ...state, loading: true, reasonsError: "" };
    case "loaded":
      return { ...state, loading: false, reasons: event.reasons };
    case "loadFailed":
      return { ...state, loading: false, reasons: null, reasonsError: event.message };
    case "choose":
      return { ...state, chosen: event.cancelCodeId, submitError: "" };
    case "note":
      return { ...state, note: event.text.slice(0, NOTE_MAX_LENGTH), submitError: "" };
    case "submitStarted":
      return { ...state, submitError: "" };
    case "submitFailed":
      return { ...state, submitError: event.message };
    case "sent":
      return { ...state, sent: true };
  }
}

export type CancellationBody = "sent" | "loading" | "reasonsError" | "empty" | "form";

/** The one body the dialog shows, in this order of precedence. */
export function cancellationBody(state: CancellationState): CancellationBody {
  if (state.sent) return "sent";
  if (state.loading) return "loading";
  if (state.reasonsError !== "") return "reasonsError";
  if (state.reasons === null || state.reasons.length === 0) return "empty";
  return "form";
}

/** "Fechar" once there is nothing more to do here (or a doubtful failure to look into). */
export function closeLabel(state: CancellationState): "Fechar" | "Voltar" {
  const emptyList = !state.loading && state.reasons !== null && state.reasons.length === 0;
  const done = state.sent || emptyList || state.reasonsError !== "" || state.submitError !== "";
  return done ? "Fechar" : "Voltar";
}

/** A failure blocks the submit until the reason or the note changes. */
export function canSubmit(state: CancellationState): boolean {
  return cancellationBody(state) === "form" && state.chosen !== "" && state.submitError === "";
}

/** The request body: the code, and the note only when it says something. */
export function requestBody(state: Pick<CancellationState, "chosen" | "note">): {
  cancellationCode: string;
  reason?: string;
} {
  const note = state.note.trim();
  return note === ""
    ? { cancellationCode: state.chosen }
    : { cancellationCode: state.chosen, reason: note };
}

export function cancellationConfirm(state: CancellationState): ConfirmOptions {
  const reason = state.reasons?.find((candidate) => candidate.cancelCodeId === state.chosen);
  return {
    title: "Solicitar cancelamento no iFood?",
    message:
      "A solicitação será analisada pelo iFood. O pedido só será cancelado após o aceite do iFood.",
    ...(reason === undefined ? {} : { lines: [`Motivo: ${reason.description}`] }),
    confirmLabel: "Solicitar cancelamento",
    tone: "danger",
  };
}

export function reasonsFailureText(error: unknown): string {
  return serviceErrorText(error, REASONS_FAILED_TEXT);
}

export function submitFailureText(error: unknown): string {
  return actionFailureText(
    error,
    "Não foi possível solicitar o cancelamento.",
    "Sem resposta do servidor. A solicitação pode ter sido enviada: verifique o selo “Cancelamento solicitado” ou o Gestor de Pedidos antes de repetir.",
  );
}
