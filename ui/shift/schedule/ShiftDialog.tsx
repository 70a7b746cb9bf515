import { useEffect, useId, useRef, type ReactNode } from "react";
import { isTopmostModal } from "./topmostDialog";
import "../../frame/confirm/confirmDialog.css";
import "./shiftDialog.css";

export interface ShiftDialogProps {
  title: string;
  subtitle?: string;
  /** The most of the window's height it takes. */
  maxHeight: "70vh" | "80vh";
  /** While true (a request runs), Escape and a press outside do nothing. */
  locked: boolean;
  onClose: () => void;
  footer: ReactNode;
  children: ReactNode;
  className?: string;
}

/**
 * The frame of the shift's dialogs: dimmed backdrop, a title block, a body that scrolls and a
 * footer that stays. Escape and a press on the backdrop close it unless it is locked.
 */
export function ShiftDialog(props: ShiftDialogProps) {
  const { locked, onClose } = props;
  const titleId = useId();
  const subtitleId = useId();
  const dialogRef = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const closeOnEscape = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || !isTopmostModal(dialogRef.current)) return;
      event.preventDefault();
      if (!locked) onClose();
    };
    document.addEventListener("keydown", closeOnEscape);
    return () => {
      document.removeEventListener("keydown", closeOnEscape);
    };
  }, [locked, onClose]);

  return (
    <div
      className="confirm-scrim shift-dialog-scrim"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget && !locked) onClose();
      }}
    >
      <div
        ref={dialogRef}
        className={["shift-dialog", props.className ?? ""].join(" ").trim()}
        style={{ maxHeight: props.maxHeight }}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={props.subtitle !== undefined ? subtitleId : undefined}
        aria-busy={locked || undefined}
      >
        <header className="shift-dialog__header">
          <h2 id={titleId} className="shift-dialog__title">
            {props.title}
          </h2>
          {props.subtitle !== undefined && (
            <p id={subtitleId} className="shift-dialog__subtitle">
              {props.subtitle}
            </p>
          )}
        </header>
        <div className="shift-dialog__body">{props.children}</div>
        <footer className="shift-dialog__footer">{props.footer}</footer>
      </div>
    </div>
  );
}
