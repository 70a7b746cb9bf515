import { useEffect, useState } from "react";
import { RequestDialog } from "../../../frame/confirm/RequestDialog";
import { supportTrail } from "../../../frame/supportTrail";
import type { ActionRegistry } from "../../../service/ActionRegistry";
import { api } from "../../../service/api";
import type { Order } from "../../records/types";
import { cancelFailureText, isNoAnswer } from "../actions/failureTexts";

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
  const [sending, setSending] = useState(false);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    supportTrail.window("Cancelar o pedido");
  }, []);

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
    <RequestDialog
      title={cancelDialogTitle(order)}
      message="Esta ação não pode ser desfeita. Se o pedido estiver em uma rota, o motoboy será avisado."
      error={error}
      sending={sending}
      onClose={onClose}
      cancelLabel="Voltar"
      confirmLabel="Cancelar pedido"
      sendingLabel="Cancelando…"
      confirmVariant="danger"
      onConfirm={() => {
        void cancelOrder();
      }}
    />
  );
}
