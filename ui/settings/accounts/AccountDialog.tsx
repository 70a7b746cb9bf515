import type { ReactNode } from "react";
import { ModalFrame } from "../../frame/dialog/ModalFrame";
import type { ModalLook } from "../../frame/dialog/modalLooks";
import "./accounts.css";

export interface AccountDialogProps {
  title: string;
  /** Whose account it is, under the title. */
  subtitle: string;
  /** While a request runs or a question is open, Escape leaves the dialog alone. */
  busy: boolean;
  onClose: () => void;
  /** Enter in a field, like the save button. */
  onSubmit: () => void;
  error: string | null;
  /** Buttons at the footer's left, apart from cancel and save. */
  aside?: ReactNode;
  actions: ReactNode;
  children: ReactNode;
}

const ACCOUNT_LOOK: ModalLook = {
  panel: "account-dialog",
  header: "account-dialog__header",
  title: "modal-frame__title",
  subtitle: "account-dialog__subtitle",
  footer: "account-dialog__footer",
};

/**
 * The account dialogs' form: fields, the error line, and the footer's buttons. A press outside
 * does not close it, so typed values are not lost by a stray click; Escape does, unless something
 * is running. Its own questions are drawn above it.
 */
export function AccountDialog(props: AccountDialogProps) {
  return (
    <ModalFrame
      title={props.title}
      subtitle={props.subtitle}
      locked={props.busy}
      onClose={props.onClose}
      closeOnBackdrop={false}
      layer="beneath-questions"
      look={ACCOUNT_LOOK}
      onSubmit={props.onSubmit}
      footer={
        <>
          <div className="account-dialog__aside">{props.aside}</div>
          <div className="account-dialog__actions">{props.actions}</div>
        </>
      }
    >
      <div className="account-dialog__body">{props.children}</div>
      {props.error !== null && (
        <p className="account-dialog__error" role="alert">
          {props.error}
        </p>
      )}
    </ModalFrame>
  );
}
