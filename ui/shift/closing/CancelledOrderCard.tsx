import { addressLine, cardReference } from "../../dispatch/records/orderText";
import {
  cancellationFee,
  decisionLooks,
  inheritedFeeNotice,
  type DecisionLook,
  type PendingCancellation,
} from "../reconciliation/cancellations/pendingCancellations";

export interface CancelledOrderCardProps {
  entry: PendingCancellation;
  /** This dialog's decision, not yet sent. */
  decision: boolean | null;
  disabled: boolean;
  onDecide: (orderId: string, payFee: boolean) => void;
}

function lookClass(look: DecisionLook, chosenTone: "pay" | "skip"): string {
  if (look === "chosen") return `closing-decision closing-decision--${chosenTone}`;
  if (look === "suggested") return "closing-decision closing-decision--suggested";
  return "closing-decision";
}

/** One order cancelled on the street, with the fee decision the operator is about to send. */
export function CancelledOrderCard({
  entry,
  decision,
  disabled,
  onDecide,
}: CancelledOrderCardProps) {
  const fee = cancellationFee(entry);
  const looks = decisionLooks({ ...entry, payFee: decision });
  const reference = cardReference(entry);
  return (
    <article className="closing-card" aria-label={reference ?? addressLine(entry)}>
      <div className="closing-card__top">
        <div>
          <p className="closing-card__address">
            {reference !== null && <span>{reference} · </span>}
            {addressLine(entry)}
          </p>
          <p className="closing-card__detail">
            {[entry.neighborhood, entry.motoboyName].filter((part) => part !== "").join(" · ")}
          </p>
        </div>
        {fee.missing ? (
          <span className="closing-card__pill">Taxa não informada</span>
        ) : (
          <span className="closing-card__fee">{fee.text}</span>
        )}
      </div>
      {entry.feeInheritedBy !== null && (
        <p className="closing-card__notice">{inheritedFeeNotice(entry.feeInheritedBy)}</p>
      )}
      <div className="closing-card__decisions">
        <button
          type="button"
          className={lookClass(looks.pay, "pay")}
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
          className={lookClass(looks.skip, "skip")}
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
