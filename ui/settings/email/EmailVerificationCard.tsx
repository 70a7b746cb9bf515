import { useCallback, useId, useState } from "react";
import { Button } from "../../frame/controls/Button";
import {
  markEmailVerified,
  useEmailVerificationStatus,
} from "../emailVerification/emailVerification";
import {
  isEmailPendingConfirmation,
  type EmailVerificationStatus,
} from "../emailVerification/emailVerificationStatus";
import { maySendNow } from "./codeSender";
import { EmailVerificationDialog } from "./EmailVerificationDialog";
import { useCodeSender } from "./useCodeSender";
import "./emailVerification.css";

/** The account's e-mail and whether it is confirmed; nothing when confirmation does not apply. */
export function EmailVerificationCard() {
  const status = useEmailVerificationStatus();
  if (status === null || !status.available) return null;
  return <EmailCardBody status={status} />;
}

function EmailCardBody({ status }: { status: EmailVerificationStatus }) {
  const { sender, state } = useCodeSender(status);
  const [open, setOpen] = useState(false);
  const [confirmedBySend, setConfirmedBySend] = useState(false);
  const titleId = useId();
  const pending = isEmailPendingConfirmation(status);
  const close = useCallback(() => {
    setOpen(false);
    setConfirmedBySend(false);
  }, []);

  const openDialog = async () => {
    const sendNow = maySendNow(state);
    setOpen(true);
    if (!sendNow) return;
    if ((await sender.send()) === "verified") {
      setConfirmedBySend(true);
      markEmailVerified();
    }
  };

  return (
    <>
      <section className={pending ? "card card--warning" : "card"} aria-labelledby={titleId}>
        <div className="card__header">
          <h2 id={titleId} className="card__title">
            E-mail
          </h2>
          {pending && (
            <Button
              variant="secondary"
              size="small"
              onClick={() => {
                void openDialog();
              }}
            >
              {maySendNow(state) ? "Enviar código" : "Informar código"}
            </Button>
          )}
        </div>
        <p className="email-card__address">{status.email}</p>
        {pending ? (
          <p className="settings-status--warning">E-mail não confirmado.</p>
        ) : (
          <p className="settings-status--success">E-mail confirmado.</p>
        )}
      </section>
      {open && (
        <EmailVerificationDialog
          sender={sender}
          state={state}
          confirmedElsewhere={confirmedBySend}
          onVerified={markEmailVerified}
          onClose={close}
        />
      )}
    </>
  );
}
