import { useEffect, useId, useReducer } from "react";
import { Button } from "../../frame/controls/Button";
import { ModalFrame } from "../../frame/dialog/ModalFrame";
import { buildSettings } from "../../frame/config";
import { APP_VERSION } from "../../frame/errorReport";
import { isShellMode } from "../../frame/mode";
import { supportTrail } from "../../frame/supportTrail";
import { api } from "../../service/api";
import {
  canSend,
  EMPTY_FEEDBACK_FORM,
  feedbackFailureText,
  feedbackFormReducer,
} from "./feedbackForm";
import {
  buildFeedbackReport,
  charCount,
  FEEDBACK_TEXT_LIMIT,
  type FeedbackKind,
} from "./feedbackReport";
import "./feedback.css";
import "../../frame/confirm/confirmDialog.css";
import "./modalDialog.css";

export const FEEDBACK_TITLE = "Sugestão ou reclamação";
export const FEEDBACK_PATH = "/error-report";

const KINDS: { kind: FeedbackKind; label: string }[] = [
  { kind: "problem", label: "Algo deu errado" },
  { kind: "suggestion", label: "Tenho uma sugestão" },
];

export interface FeedbackDialogProps {
  /** The real-time channel is connected, sent with the report. */
  online: boolean;
  onClose: () => void;
}

/** A short text to the support staff, sent with the support trail; closing throws the text away. */
export function FeedbackDialog({ online, onClose }: FeedbackDialogProps) {
  const [form, dispatch] = useReducer(feedbackFormReducer, EMPTY_FEEDBACK_FORM);
  const textId = useId();
  const sending = form.phase === "sending";

  useEffect(() => {
    supportTrail.window(FEEDBACK_TITLE);
  }, []);

  const send = async () => {
    if (!canSend(form) || form.kind === null) return;
    dispatch({ type: "send" });
    const report = buildFeedbackReport({
      kind: form.kind,
      text: form.text,
      shell: isShellMode(),
      uiVersion: APP_VERSION,
      buildCommit: buildSettings.buildCommit,
      screen: supportTrail.currentScreen(),
      online,
      trail: supportTrail.snapshot(),
    });
    try {
      await api.post(FEEDBACK_PATH, report);
      dispatch({ type: "sent" });
    } catch (failure) {
      dispatch({ type: "failed", error: feedbackFailureText(failure) });
    }
  };

  if (form.phase === "sent") {
    return (
      <ModalFrame title={FEEDBACK_TITLE} locked={false} onClose={onClose} layer="topmost">
        <p className="modal-dialog__success" role="status">
          Enviado. Obrigado!
        </p>
        <div className="confirm-dialog__actions">
          <Button autoFocus onClick={onClose}>
            Fechar
          </Button>
        </div>
      </ModalFrame>
    );
  }

  return (
    <ModalFrame title={FEEDBACK_TITLE} locked={sending} onClose={onClose} layer="topmost">
      <div className="feedback__kinds">
        {KINDS.map(({ kind, label }) => (
          <label key={kind} className="feedback__kind">
            <input
              type="radio"
              name="feedback-kind"
              value={kind}
              checked={form.kind === kind}
              disabled={sending}
              onChange={() => {
                dispatch({ type: "choose", kind });
              }}
            />
            {label}
          </label>
        ))}
      </div>
      {form.kind !== null && (
        <div className="modal-dialog__field">
          <label htmlFor={textId}>
            {form.kind === "problem" ? (
              <>
                Conte o que aconteceu <span className="feedback__optional">(opcional)</span>
              </>
            ) : (
              "Conte sua ideia"
            )}
          </label>
          <textarea
            id={textId}
            className="feedback__text"
            rows={4}
            autoFocus
            disabled={sending}
            value={form.text}
            onChange={(event) => {
              dispatch({ type: "type", text: event.target.value });
            }}
          />
          <p className="feedback__counter">
            {charCount(form.text)}/{FEEDBACK_TEXT_LIMIT}
          </p>
        </div>
      )}
      {form.error !== null && (
        <p className="modal-dialog__error" role="alert">
          {form.error}
        </p>
      )}
      <div className="confirm-dialog__actions">
        <Button variant="secondary" disabled={sending} onClick={onClose}>
          Voltar
        </Button>
        <Button
          loading={sending}
          disabled={!sending && !canSend(form)}
          onClick={() => {
            void send();
          }}
        >
          {sending ? "Enviando…" : "Enviar"}
        </Button>
      </div>
    </ModalFrame>
  );
}
