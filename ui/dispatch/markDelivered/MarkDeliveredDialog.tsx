import { useEffect, useState } from "react";
import { RequestDialog } from "../../frame/confirm/RequestDialog";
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
  const [sending, setSending] = useState(false);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    supportTrail.window("Marcar como entregue");
  }, []);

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
    <RequestDialog
      title={markDeliveredTitle(order)}
      message={markDeliveredMessage(props.lastInRoute)}
      error={error}
      sending={sending}
      onClose={onClose}
      cancelLabel="Voltar"
      confirmLabel="Marcar como entregue"
      sendingLabel="Marcando…"
      confirmVariant="primary"
      onConfirm={() => {
        void mark();
      }}
    >
      <div className="mark-delivered__box">
        <p>{courierLine}</p>
        <p>{moneyLine}</p>
      </div>
    </RequestDialog>
  );
}
