import { useState } from "react";
import { Button } from "../../../frame/controls/Button";
import { formatMoney } from "../../../orders/money/formatMoney";
import { OrderSummary } from "../OrderSummary";
import type { StoreSetFee } from "./feeRecords";
import { FeeForm } from "./FeeForm";

function StoreSetFeeCard({ entry, reload }: { entry: StoreSetFee; reload: () => Promise<void> }) {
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

/** The fees the store typed or waived, behind a disclosure that starts closed. */
export function StoreSetFeesSection({
  entries,
  reload,
}: {
  entries: StoreSetFee[];
  reload: () => Promise<void>;
}) {
  const [open, setOpen] = useState(false);
  if (entries.length === 0) return null;
  return (
    <section className="recon-section">
      <button
        type="button"
        className="recon-disclosure"
        aria-expanded={open}
        onClick={() => {
          setOpen((shown) => !shown);
        }}
      >
        <span
          className={
            open
              ? "recon-disclosure__arrow recon-disclosure__arrow--open"
              : "recon-disclosure__arrow"
          }
          aria-hidden="true"
        >
          ▸
        </span>
        Taxas informadas pela loja ({entries.length})
      </button>
      {open &&
        entries.map((entry) => (
          <StoreSetFeeCard key={entry.orderId} entry={entry} reload={reload} />
        ))}
    </section>
  );
}
