import { useEffect, useId } from "react";
import { Button } from "../../frame/controls/Button";
import { READER_NOT_CARRIED_TEXT } from "../messages";
import { TermsText } from "../text/TermsText";
import { TERMS_TITLE } from "../text/termsText";
import "../../frame/confirm/confirmDialog.css";
import "./termsReader.css";

export interface TermsReaderDialogProps {
  /** The version in force is the one this panel carries, so its text can be shown. */
  showsText: boolean;
  onClose: () => void;
}

/** The terms to read; a panel that does not carry the terms in force says so instead. */
export function TermsReaderDialog({ showsText, onClose }: TermsReaderDialogProps) {
  const titleId = useId();

  useEffect(() => {
    const closeOnEscape = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      onClose();
    };
    document.addEventListener("keydown", closeOnEscape);
    return () => {
      document.removeEventListener("keydown", closeOnEscape);
    };
  }, [onClose]);

  return (
    <div
      className="confirm-scrim"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        className="confirm-dialog terms-reader"
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
      >
        <h2 id={titleId} className="confirm-dialog__title">
          {TERMS_TITLE}
        </h2>
        <div className="terms-reader__body">
          {showsText ? (
            <TermsText sectionHeading="h3" />
          ) : (
            <p className="confirm-dialog__message">{READER_NOT_CARRIED_TEXT}</p>
          )}
        </div>
        <div className="confirm-dialog__actions">
          <Button variant="secondary" autoFocus onClick={onClose}>
            Fechar
          </Button>
        </div>
      </div>
    </div>
  );
}
