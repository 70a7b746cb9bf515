import { useEffect, useId, useState } from "react";
import "../../../frame/confirm/confirmDialog.css";
import { Button } from "../../../frame/controls/Button";
import { supportTrail } from "../../../frame/supportTrail";
import type { ActionRegistry } from "../../../service/ActionRegistry";
import { api } from "../../../service/api";
import type { Order } from "../../records/types";
import { cancelFailureText, isNoAnswer } from "../actions/failureTexts";
import "./cancelOrderDialog.css";

export interface CancelOrderDialogProps {
  order: Pick<Order, "id" | "displayId">;
  registry: ActionRegistry;
  onClose: () => void;
  /** Reloads the dashboard data (after a cancel, and at once when no answer came). */
  reload: () => void;
}

export function cancelDialogTitle(order: Pick<Order, "displayId">): string {
  return order.displayId !== null && order.displayId.trim() !== ""
    ? `Cancelar o pedido #${order.displayId}?`
    : "Cancelar o pedido sem número?";
}

/** Cancels an order entered in the console; a failure stays in the dialog. */
export function CancelOrderDialog({ order, registry, onClose, reload }: CancelOrderDialogProps) {
  const titleId = useId();
  const messageId = useId();
  const [sending, setSending] = useState(false);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    supportTrail.window("Cancelar o pedido");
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

  const cancelOrder = async () => {
    setSending(true);
    setError(null);
    const outcome = await registry.run(order.id, "cancel-manual", () =>
      api.post(`/order/${encodeURIComponent(order.id)}/cancel-manual`),
    );
    setSending(false);
    if (outcome.status === "ok") {
      onClose();
      reload();
    } else if (outcome.status === "failed") {
      setError(cancelFailureText(outcome.error));
      if (isNoAnswer(outcome.error)) reload();
    }
  };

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
          {cancelDialogTitle(order)}
        </h2>
        <p id={messageId} className="confirm-dialog__message">
          Esta ação não pode ser desfeita. Se o pedido estiver em uma rota, o motoboy será avisado.
        </p>
        {error !== null && (
          <p className="cancel-order-dialog__error" role="alert">
            {error}
          </p>
        )}
        <div className="confirm-dialog__actions">
          <Button variant="secondary" autoFocus disabled={sending} onClick={onClose}>
            Voltar
          </Button>
          <Button
            variant="danger"
            disabled={sending}
            onClick={() => {
              void cancelOrder();
            }}
          >
            {sending ? "Cancelando…" : "Cancelar pedido"}
          </Button>
        </div>
      </div>
    </div>
  );
}
