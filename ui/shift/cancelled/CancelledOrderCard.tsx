import { addressLine, cardReference } from "../../dispatch/records/orderText";
import { MissingFeePill } from "../reconciliation/fees/MissingFeePill";
import { OrderSummary } from "../reconciliation/OrderSummary";
import {
  cancellationFee,
  decisionLooks,
  inheritedFeeNotice,
  type DecisionLook,
  type PendingCancellation,
} from "../reconciliation/cancellations/pendingCancellations";
import "../reconciliation/reconciliation.css";
import "./cancelledOrderCard.css";

export interface CancelledOrderCardProps {
  entry: PendingCancellation;
  /**
   * The decision the buttons show: the recorded one in the reconciliation, the one about to be
   * sent while closing the shift; null while undecided.
   */
  decision: boolean | null;
  disabled: boolean;
  onDecide: (orderId: string, payFee: boolean) => void;
}

function lookClass(look: DecisionLook, chosenTone: "success" | "danger"): string {
  if (look === "chosen") return `recon-decision recon-decision--${chosenTone}`;
  if (look === "suggested") return "recon-decision recon-decision--suggested";
  return "recon-decision";
}

/** One order cancelled on the street and whether the courier is paid its fee. */
export function CancelledOrderCard({
  entry,
  decision,
  disabled,
  onDecide,
}: CancelledOrderCardProps) {
  const fee = cancellationFee(entry);
  const looks = decisionLooks({ ...entry, payFee: decision });
  return (
    <article
      className="recon-card cancelled-card"
      aria-label={cardReference(entry) ?? addressLine(entry)}
    >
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
          disabled={disabled}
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
          disabled={disabled}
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
