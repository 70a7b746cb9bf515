import { useEffect, useId, type ReactNode } from "react";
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

/**
 * The frame of the account dialogs. A click outside does not close it, so typed values are not
 * lost by a stray click; Escape does, unless something is running.
 */
export function AccountDialog(props: AccountDialogProps) {
  const { busy, onClose } = props;
  const titleId = useId();
  const subtitleId = useId();

  useEffect(() => {
    const closeOnEscape = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || busy) return;
      event.preventDefault();
      onClose();
    };
    document.addEventListener("keydown", closeOnEscape);
    return () => {
      document.removeEventListener("keydown", closeOnEscape);
    };
  }, [busy, onClose]);

  return (
    <div className="account-dialog-scrim">
      <form
        className="account-dialog"
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={subtitleId}
        aria-busy={busy || undefined}
        noValidate
        onSubmit={(event) => {
          event.preventDefault();
          props.onSubmit();
        }}
      >
        <header>
          <h2 id={titleId} className="account-dialog__title">
            {props.title}
          </h2>
          <p id={subtitleId} className="account-dialog__subtitle">
            {props.subtitle}
          </p>
        </header>
        <div className="account-dialog__body">{props.children}</div>
        {props.error !== null && (
          <p className="account-dialog__error" role="alert">
            {props.error}
          </p>
        )}
        <footer className="account-dialog__footer">
          <div className="account-dialog__aside">{props.aside}</div>
          <div className="account-dialog__actions">{props.actions}</div>
        </footer>
      </form>
    </div>
  );
}
