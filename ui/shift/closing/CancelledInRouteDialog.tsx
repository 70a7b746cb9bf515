import { useEffect, useState } from "react";
import { Button } from "../../frame/controls/Button";
import { supportTrail } from "../../frame/supportTrail";
import type { PendingCancellation } from "../reconciliation/cancellations/pendingCancellations";
import { CancelledOrderCard } from "../cancelled/CancelledOrderCard";
import { ModalFrame } from "../../frame/dialog/ModalFrame";
import { SHIFT_DIALOG_LOOK } from "../schedule/shiftDialogLook";
import { everyCancellationDecided } from "./closeSequence";
import "./closing.css";

export interface CancelledInRouteDialogProps {
  /** The cancellations still undecided when the sequence read them. */
  entries: readonly PendingCancellation[];
  busy: boolean;
  /** Every order's decision; the caller sends them and closes the shift. */
  onConfirm: (decisions: ReadonlyMap<string, boolean>) => void;
  onBack: () => void;
}

/** Before closing: whether the fee of each order cancelled on the street is paid. */
export function CancelledInRouteDialog({
  entries,
  busy,
  onConfirm,
  onBack,
}: CancelledInRouteDialogProps) {
  const [decisions, setDecisions] = useState<ReadonlyMap<string, boolean>>(() => new Map());

  useEffect(() => {
    supportTrail.window("Entregas canceladas em rota");
  }, []);

  const decideAll = (payFee: boolean) => {
    setDecisions(new Map(entries.map((entry) => [entry.orderId, payFee])));
  };
  const decide = (orderId: string, payFee: boolean) => {
    setDecisions((current) => new Map([...current, [orderId, payFee]]));
  };

  return (
    <ModalFrame
      look={SHIFT_DIALOG_LOOK}
      title="Entregas canceladas em rota"
      subtitle="Pedidos cancelados após o despacho. Defina se a taxa será paga antes de fechar o turno."
      style={{ maxHeight: "80vh" }}
      locked={busy}
      onClose={onBack}
      footer={
        <>
          <Button variant="secondary" size="small" disabled={busy} onClick={onBack}>
            Voltar
          </Button>
          <Button
            disabled={busy || !everyCancellationDecided(entries, decisions)}
            onClick={() => {
              onConfirm(decisions);
            }}
          >
            {busy ? "Fechando…" : "Fechar turno"}
          </Button>
        </>
      }
    >
      <div className="closing-apply-all">
        <span>Aplicar a todos:</span>
        <Button
          variant="secondary"
          size="small"
          disabled={busy}
          onClick={() => {
            decideAll(true);
          }}
        >
          Pagar todas
        </Button>
        <Button
          variant="secondary"
          size="small"
          disabled={busy}
          onClick={() => {
            decideAll(false);
          }}
        >
          Não pagar nenhuma
        </Button>
      </div>
      <div className="closing-cards">
        {entries.map((entry) => (
          <CancelledOrderCard
            key={entry.orderId}
            entry={entry}
            decision={decisions.get(entry.orderId) ?? null}
            disabled={busy}
            onDecide={decide}
          />
        ))}
      </div>
    </ModalFrame>
  );
}
