import { useId } from "react";
import { OrderSummary } from "../OrderSummary";
import type { MissingFee } from "./feeRecords";
import { FeeForm } from "./FeeForm";
import { MissingFeePill } from "./MissingFeePill";

/** Deliveries whose fee nobody informed; the shift closes only once none is left. */
export function MissingFeesSection({
  entries,
  reload,
}: {
  entries: MissingFee[];
  reload: () => Promise<void>;
}) {
  const titleId = useId();
  if (entries.length === 0) return null;
  return (
    <section className="recon-section" aria-labelledby={titleId}>
      <h3 id={titleId} className="recon-section__title recon-section__title--warning">
        Entregas com taxa não informada
      </h3>
      <p className="recon-section__text">
        Informe o valor ou marque como “Isenta”. O turno só pode ser fechado depois disso.
      </p>
      {entries.map((entry) => (
        <article key={entry.orderId} className="recon-card">
          <div className="recon-card__top">
            <OrderSummary entry={entry} />
            <MissingFeePill />
          </div>
          <FeeForm
            orderId={entry.orderId}
            cancelled={entry.cancelled}
            correction={false}
            reload={reload}
          />
        </article>
      ))}
    </section>
  );
}
