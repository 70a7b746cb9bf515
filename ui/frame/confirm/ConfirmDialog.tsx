import { useEffect, useId } from "react";
import { Button } from "../controls/Button";
import {
  cancelButtonLabel,
  confirmButtonLabel,
  confirmButtonVariant,
  type ConfirmOptions,
} from "./confirmOptions";
import "./confirmDialog.css";

export interface ConfirmDialogProps {
  options: ConfirmOptions;
  onAnswer: (confirmed: boolean) => void;
}

/** The one confirmation dialog: Escape and a click on the dimmed area answer no. */
export function ConfirmDialog({ options, onAnswer }: ConfirmDialogProps) {
  const titleId = useId();
  const messageId = useId();

  useEffect(() => {
    const answerNoOnEscape = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      onAnswer(false);
    };
    document.addEventListener("keydown", answerNoOnEscape);
    return () => {
      document.removeEventListener("keydown", answerNoOnEscape);
    };
  }, [onAnswer]);

  const informative = options.informative === true;
  return (
    <div
      className="confirm-scrim"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onAnswer(false);
      }}
    >
      <div
        className="confirm-dialog"
        role={informative ? "dialog" : "alertdialog"}
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={options.message !== undefined ? messageId : undefined}
      >
        <h2 id={titleId} className="confirm-dialog__title">
          {options.title}
        </h2>
        {options.message !== undefined && (
          <p id={messageId} className="confirm-dialog__message">
            {options.message}
          </p>
        )}
        {options.lines !== undefined && options.lines.length > 0 && (
          <ul className="confirm-dialog__lines">
            {options.lines.map((line, index) => (
              <li key={index}>{line}</li>
            ))}
          </ul>
        )}
        {options.notice}
        {options.highlight !== undefined && (
          <p className="confirm-dialog__highlight">{options.highlight}</p>
        )}
        <div className="confirm-dialog__actions">
          {!informative && (
            <Button
              variant="secondary"
              autoFocus
              onClick={() => {
                onAnswer(false);
              }}
            >
              {cancelButtonLabel(options)}
            </Button>
          )}
          <Button
            variant={confirmButtonVariant(options)}
            disabled={options.confirmDisabled === true}
            autoFocus={informative}
            onClick={() => {
              onAnswer(true);
            }}
          >
            {confirmButtonLabel(options)}
          </Button>
        </div>
      </div>
    </div>
  );
}
