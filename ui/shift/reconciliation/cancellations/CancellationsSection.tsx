import { useId } from "react";
import { CancelledOrderCard } from "../../cancelled/CancelledOrderCard";
import { useWritesOffline } from "../connection";
import type { PendingCancellation } from "./pendingCancellations";
import { useCancellationDecisions } from "./useCancellationDecisions";

export interface CancellationsSectionProps {
  shiftId: string;
  entries: PendingCancellation[];
  reload: () => Promise<void>;
  showFailureNotice: (title: string, error: unknown) => Promise<void>;
}

/** Orders cancelled while out with a courier: is his fee paid? */
export function CancellationsSection(props: CancellationsSectionProps) {
  const titleId = useId();
  const decisions = useCancellationDecisions(props.shiftId, props.reload, props.showFailureNotice);
  const offline = useWritesOffline();
  if (props.entries.length === 0) return null;
  return (
    <section className="recon-section" aria-labelledby={titleId}>
      <h3 id={titleId} className="recon-section__title">
        Entregas canceladas em rota
      </h3>
      <p className="recon-section__text">
        Defina se a taxa será paga. É possível alterar até o fechamento do turno.
      </p>
      {props.entries.map((entry) => (
        <CancelledOrderCard
          key={entry.orderId}
          entry={entry}
          decision={entry.payFee}
          disabled={offline || decisions.saving.has(entry.orderId)}
          onDecide={decisions.decide}
        />
      ))}
    </section>
  );
}
