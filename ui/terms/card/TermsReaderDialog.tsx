import { Button } from "../../frame/controls/Button";
import { ModalFrame } from "../../frame/dialog/ModalFrame";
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
  return (
    <ModalFrame title={TERMS_TITLE} onClose={onClose} className="terms-reader">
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
    </ModalFrame>
  );
}
