import { Button } from "../controls/Button";
import { ModalFrame } from "../dialog/ModalFrame";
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
  const informative = options.informative === true;
  return (
    <ModalFrame
      title={options.title}
      subtitle={options.message}
      role={informative ? "dialog" : "alertdialog"}
      onClose={() => {
        onAnswer(false);
      }}
    >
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
    </ModalFrame>
  );
}
