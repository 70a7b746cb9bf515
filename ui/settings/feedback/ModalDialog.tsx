import { useEffect, useId, type ReactNode } from "react";
import "../../frame/confirm/confirmDialog.css";
import "./modalDialog.css";

export interface ModalDialogProps {
  title: string;
  /** While true (a request runs), Escape and a click outside do nothing. */
  locked: boolean;
  onClose: () => void;
  /** Drawn above every other dialog, and takes Escape before them. */
  topmost?: boolean;
  className?: string;
  children: ReactNode;
}

/**
 * The frame of the settings page's own dialogs: dimmed backdrop, title, and Escape or a click
 * outside to close.
 */
export function ModalDialog({
  title,
  locked,
  onClose,
  topmost = false,
  className,
  children,
}: ModalDialogProps) {
  const titleId = useId();

  useEffect(() => {
    const closeOnEscape = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      // A topmost dialog listens first, so the dialog under it does not take the same Escape.
      if (topmost) event.stopPropagation();
      if (!locked) onClose();
    };
    if (topmost) {
      window.addEventListener("keydown", closeOnEscape, true);
      return () => {
        window.removeEventListener("keydown", closeOnEscape, true);
      };
    }
    document.addEventListener("keydown", closeOnEscape);
    return () => {
      document.removeEventListener("keydown", closeOnEscape);
    };
  }, [locked, onClose, topmost]);

  return (
    <div
      className={topmost ? "confirm-scrim modal-scrim--topmost" : "confirm-scrim"}
      onMouseDown={(event) => {
        if (event.target === event.currentTarget && !locked) onClose();
      }}
    >
      <div
        className={className ? `confirm-dialog ${className}` : "confirm-dialog"}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        aria-busy={locked || undefined}
      >
        <h2 id={titleId} className="confirm-dialog__title">
          {title}
        </h2>
        {children}
      </div>
    </div>
  );
}
