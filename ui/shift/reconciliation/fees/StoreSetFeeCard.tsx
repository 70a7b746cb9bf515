import { useState } from "react";
import { Button } from "../../../frame/controls/Button";
import { formatMoney } from "../../../orders/money/formatMoney";
import { OrderSummary } from "../OrderSummary";
import type { StoreSetFee } from "./feeRecords";
import { FeeForm } from "./FeeForm";

/** A fee the store set: the amount or "Isenta", and "Corrigir" to change it. */
export function StoreSetFeeCard({
  entry,
  reload,
}: {
  entry: StoreSetFee;
  reload: () => Promise<void>;
}) {
  const [correcting, setCorrecting] = useState(false);
  return (
    <article className="recon-card">
      <div className="recon-card__top">
        <OrderSummary entry={entry} />
        <div className="recon-card__side">
          {entry.waived ? (
            <span className="recon-fee recon-fee--info">Isenta</span>
          ) : (
            <span className="recon-fee">{formatMoney(entry.fee)}</span>
          )}
          <Button
            size="small"
            variant="secondary"
            onClick={() => {
              setCorrecting((open) => !open);
            }}
          >
            {correcting ? "Cancelar" : "Corrigir"}
          </Button>
        </div>
      </div>
      {correcting && (
        <FeeForm
          orderId={entry.orderId}
          cancelled={entry.cancelled}
          correction
          reload={reload}
          onSaved={() => {
            setCorrecting(false);
          }}
        />
      )}
    </article>
  );
}
