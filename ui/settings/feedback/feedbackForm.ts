// The feedback dialog's states: asking (with the last failure), sending, sent.
import { ApiError } from "../../service/ApiError";
import { GENERIC_FAILURE_TEXT } from "../../service/messages";
import {
  FEEDBACK_TEXT_LIMIT,
  firstChars,
  maySendFeedback,
  type FeedbackKind,
} from "./feedbackReport";

export const OFFLINE_TEXT = "Sem conexão. Tente novamente quando tiver conexão.";

export interface FeedbackForm {
  phase: "ask" | "sending" | "sent";
  kind: FeedbackKind | null;
  text: string;
  error: string | null;
}

export type FeedbackAction =
  | { type: "choose"; kind: FeedbackKind }
  | { type: "type"; text: string }
  | { type: "send" }
  | { type: "failed"; error: string }
  | { type: "sent" };

export const EMPTY_FEEDBACK_FORM: FeedbackForm = {
  phase: "ask",
  kind: null,
  text: "",
  error: null,
};

export function canSend(form: FeedbackForm): boolean {
  return form.phase === "ask" && maySendFeedback(form.kind, form.text);
}

export function feedbackFormReducer(form: FeedbackForm, action: FeedbackAction): FeedbackForm {
  switch (action.type) {
    case "choose":
      return form.phase === "ask" ? { ...form, kind: action.kind, error: null } : form;
    case "type":
      return form.phase === "ask"
        ? { ...form, text: firstChars(action.text, FEEDBACK_TEXT_LIMIT), error: null }
        : form;
    case "send":
      return canSend(form) ? { ...form, phase: "sending", error: null } : form;
    case "failed":
      return form.phase === "sending" ? { ...form, phase: "ask", error: action.error } : form;
    case "sent":
      return form.phase === "sending" ? { ...form, phase: "sent" } : form;
  }
}

/**
 * No answer at all reads as no connection; a time-out is not that, and keeps the client's own
 * time-out text.
 */
export function feedbackFailureText(failure: unknown): string {
  if (failure instanceof ApiError && failure.status === 0 && !failure.timedOut) return OFFLINE_TEXT;
  const message = failure instanceof Error ? failure.message : "";
  return message.trim() !== "" ? message : GENERIC_FAILURE_TEXT;
}
