import { useEffect, useId, useState } from "react";
import "../../frame/confirm/confirmDialog.css";
import { Button } from "../../frame/controls/Button";
import { supportTrail } from "../../frame/supportTrail";
import type { ActionRegistry } from "../../service/ActionRegistry";
import { api } from "../../service/api";
import { isNoAnswer } from "../pending/actions/failureTexts";
import type { Order } from "../records/types";
import {
  markDeliveredBoxLines,
  markDeliveredFailureText,
  markDeliveredMessage,
  markDeliveredTitle,
} from "./markDeliveredTexts";
import "./markDeliveredDialog.css";

export interface MarkDeliveredDialogProps {
  order: Order;
  /** The route's courier, or null when the route has none. */
  courierName: string | null;
  /** Marking it concludes the route. */
  lastInRoute: boolean;
  registry: ActionRegistry;
  onClose: () => void;
  /** Reloads the dashboard at once when no answer came (the mark may have happened). */
  reload: () => void;
}

/**
 * Marks a delivery the courier could not mark. Success just closes: the real-time event that
 * follows reloads the dashboard. A failure stays in the dialog.
 */
export function MarkDeliveredDialog(props: MarkDeliveredDialogProps) {
  const { order, onClose } = props;
  const titleId = useId();
  const messageId = useId();
  const [sending, setSending] = useState(false);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    supportTrail.window("Marcar como entregue");
  }, []);

  useEffect(() => {
    const closeOnEscape = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      if (!sending) onClose();
    };
    document.addEventListener("keydown", closeOnEscape);
    return () => {
      document.removeEventListener("keydown", closeOnEscape);
    };
  }, [sending, onClose]);

  const mark = async () => {
    supportTrail.tap("Marcar como entregue");
    setSending(true);
    setError(null);
    const outcome = await props.registry.run(order.id, "delivered", () =>
      api.patch(`/order/${encodeURIComponent(order.id)}/delivered`, { delivered: true }),
    );
    setSending(false);
    if (outcome.status === "ok") onClose();
    else if (outcome.status === "failed") {
      setError(markDeliveredFailureText(outcome.error));
      if (isNoAnswer(outcome.error)) props.reload();
    }
  };

  const [courierLine, moneyLine] = markDeliveredBoxLines(order, props.courierName);
  return (
    <div
      className="confirm-scrim"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget && !sending) onClose();
      }}
    >
      <div
        className="confirm-dialog"
        role="alertdialog"
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={messageId}
        aria-busy={sending || undefined}
      >
        <h2 id={titleId} className="confirm-dialog__title">
          {markDeliveredTitle(order)}
        </h2>
        <div className="mark-delivered__box">
          <p>{courierLine}</p>
          <p>{moneyLine}</p>
        </div>
        <p id={messageId} className="confirm-dialog__message">
          {markDeliveredMessage(props.lastInRoute)}
        </p>
        {error !== null && (
          <p className="mark-delivered__error" role="alert">
            {error}
          </p>
        )}
        <div className="confirm-dialog__actions">
          <Button variant="secondary" autoFocus disabled={sending} onClick={onClose}>
            Voltar
          </Button>
          <Button
            variant="primary"
            disabled={sending}
            onClick={() => {
              void mark();
            }}
          >
            {sending ? "Marcando…" : "Marcar como entregue"}
          </Button>
        </div>
      </div>
    </div>
  );
}
