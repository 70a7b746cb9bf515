import { useId, type ReactNode } from "react";
import { Button, type ButtonVariant } from "../controls/Button";
import { ModalFrame } from "../dialog/ModalFrame";
import "./confirmDialog.css";

export interface RequestDialogProps {
  title: string;
  /** Shown above the message (a box of details, for instance). */
  children?: ReactNode;
  message: ReactNode;
  /** The failure of the last try, in red; the dialog stays open with it. */
  error: string | null;
  /** While the request runs, Escape, the backdrop and the cancel button do nothing. */
  sending: boolean;
  onClose: () => void;
  cancelLabel: string;
  confirmLabel: string;
  sendingLabel: string;
  confirmVariant: ButtonVariant;
  onConfirm: () => void;
}

/** A question whose answer is one request, sent from inside the dialog. */
export function RequestDialog(props: RequestDialogProps) {
  const { sending, onClose } = props;
  const messageId = useId();

  return (
    <ModalFrame
      title={props.title}
      role="alertdialog"
      locked={sending}
      onClose={onClose}
      describedBy={messageId}
    >
      {props.children}
      <p id={messageId} className="confirm-dialog__message">
        {props.message}
      </p>
      {props.error !== null && (
        <p className="confirm-dialog__error" role="alert">
          {props.error}
        </p>
      )}
      <div className="confirm-dialog__actions">
        <Button variant="secondary" autoFocus disabled={sending} onClick={onClose}>
          {props.cancelLabel}
        </Button>
        <Button variant={props.confirmVariant} disabled={sending} onClick={props.onConfirm}>
          {sending ? props.sendingLabel : props.confirmLabel}
        </Button>
      </div>
    </ModalFrame>
  );
}
