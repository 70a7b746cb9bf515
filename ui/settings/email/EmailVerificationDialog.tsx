import { useEffect, useState } from "react";
import { Button } from "../../frame/controls/Button";
import { ModalFrame } from "../../frame/dialog/ModalFrame";
import { TextInput } from "../../frame/controls/TextInput";
import { supportTrail } from "../../frame/supportTrail";
import { api } from "../../service/api";
import { codeComplete, groupCodeDigits } from "../../service/resetCode";
import { userErrorText } from "../../service/userErrorText";
import { CONFIRM_FAILURE_TEXT, codeIntroLine, sendButtonLabel } from "./codeDialogTexts";
import { waitingSeconds, type CodeSender, type CodeSenderState } from "./codeSender";
import "./emailVerification.css";
import "../../frame/confirm/confirmDialog.css";
import "../feedback/modalDialog.css";

export const CONFIRM_PATH = "/auth/email-verification/confirm";

export interface EmailVerificationDialogProps {
  sender: CodeSender;
  state: CodeSenderState;
  /** The card's own send found the e-mail confirmed already. */
  confirmedElsewhere: boolean;
  /** Marks the shared status confirmed. */
  onVerified: () => void;
  onClose: () => void;
}

/** The 6-digit code the service e-mailed, typed in to confirm the account's e-mail. */
export function EmailVerificationDialog(props: EmailVerificationDialogProps) {
  const { sender, state, onClose, onVerified } = props;
  const [code, setCode] = useState("");
  const [confirming, setConfirming] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [sentHere, setSentHere] = useState(false);
  const [confirmed, setConfirmed] = useState(false);

  useEffect(() => {
    supportTrail.window("Confirmar e-mail");
  }, []);

  if (confirmed || props.confirmedElsewhere) {
    const close = () => {
      onVerified();
      onClose();
    };
    return (
      <ModalFrame title="Confirmar e-mail" locked={false} onClose={close}>
        <p className="modal-dialog__success" role="status">
          E-mail confirmado.
        </p>
        <div className="confirm-dialog__actions">
          <Button autoFocus onClick={close}>
            Fechar
          </Button>
        </div>
      </ModalFrame>
    );
  }

  const codeSent = state.codePending || sentHere;
  const waitSeconds = waitingSeconds(state);
  const sendDisabled =
    state.sending || confirming || waitSeconds > 0 || state.dailyMessage !== null;
  const shownError = error ?? state.error;

  const send = async () => {
    setError(null);
    supportTrail.tap("Enviar código");
    const result = await sender.send();
    if (result === "verified") setConfirmed(true);
    else if (result === "sent") setSentHere(true);
  };

  const confirm = async () => {
    if (confirming || !codeComplete(code)) return;
    supportTrail.tap("Confirmar e-mail");
    setConfirming(true);
    setError(null);
    try {
      await api.post(CONFIRM_PATH, { verificationCode: code });
      setConfirmed(true);
    } catch (failure) {
      setError(userErrorText(failure, CONFIRM_FAILURE_TEXT));
    } finally {
      setConfirming(false);
    }
  };

  return (
    <ModalFrame title="Confirmar e-mail" locked={confirming} onClose={onClose}>
      <p className="confirm-dialog__message">
        {codeIntroLine(state.sending, codeSent, state.maskedEmail)}
      </p>
      <TextInput
        aria-label="Código"
        className="email-code__input"
        inputMode="numeric"
        autoComplete="one-time-code"
        placeholder="000 000"
        autoFocus
        value={code}
        onChange={(event) => {
          setCode(groupCodeDigits(event.target.value));
        }}
        onKeyDown={(event) => {
          if (event.key !== "Enter") return;
          event.preventDefault();
          void confirm();
        }}
      />
      {shownError !== null ? (
        <p className="modal-dialog__error" role="alert">
          {shownError}
        </p>
      ) : (
        state.dailyMessage !== null && <p className="modal-dialog__warning">{state.dailyMessage}</p>
      )}
      <Button
        variant={codeSent ? "secondary" : "primary"}
        disabled={sendDisabled}
        onClick={() => {
          void send();
        }}
      >
        {sendButtonLabel(waitSeconds, codeSent)}
      </Button>
      <div className="confirm-dialog__actions">
        <Button variant="secondary" disabled={confirming} onClick={onClose}>
          Cancelar
        </Button>
        <Button
          disabled={confirming || !codeComplete(code)}
          onClick={() => {
            void confirm();
          }}
        >
          {confirming ? "Confirmando…" : "Confirmar e-mail"}
        </Button>
      </div>
    </ModalFrame>
  );
}
