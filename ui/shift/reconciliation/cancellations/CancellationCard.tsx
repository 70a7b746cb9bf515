import { MissingFeePill } from "../fees/MissingFeePill";
import { OrderSummary } from "../OrderSummary";
import {
  cancellationFee,
  decisionLooks,
  inheritedFeeNotice,
  type DecisionLook,
  type PendingCancellation,
} from "./pendingCancellations";

export interface CancellationCardProps {
  entry: PendingCancellation;
  saving: boolean;
  onDecide: (orderId: string, payFee: boolean) => void;
}

function lookClass(look: DecisionLook, chosenTone: "success" | "danger"): string {
  if (look === "chosen") return `recon-decision recon-decision--${chosenTone}`;
  if (look === "suggested") return "recon-decision recon-decision--suggested";
  return "recon-decision";
}

/** One order cancelled on the street and the store's decision on its fee. */
export function CancellationCard({ entry, saving, onDecide }: CancellationCardProps) {
  const fee = cancellationFee(entry);
  const looks = decisionLooks(entry);
  return (
    <article className="recon-card">
      <div className="recon-card__top">
        <OrderSummary entry={{ ...entry, cancelled: false }} />
        {fee.missing ? <MissingFeePill /> : <span className="recon-fee">{fee.text}</span>}
      </div>
      {entry.feeInheritedBy !== null && (
        <p className="recon-notice">{inheritedFeeNotice(entry.feeInheritedBy)}</p>
      )}
      <div className="recon-decisions">
        <button
          type="button"
          className={lookClass(looks.pay, "success")}
          aria-pressed={looks.pay === "chosen"}
          disabled={saving}
          onClick={() => {
            onDecide(entry.orderId, true);
          }}
        >
          Pagar a taxa
        </button>
        <button
          type="button"
          className={lookClass(looks.skip, "danger")}
          aria-pressed={looks.skip === "chosen"}
          disabled={saving}
          onClick={() => {
            onDecide(entry.orderId, false);
          }}
        >
          Não pagar
        </button>
      </div>
    </article>
  );
}
