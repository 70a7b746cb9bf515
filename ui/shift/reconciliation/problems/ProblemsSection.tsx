import { useId } from "react";
import type { DeliveryProblem } from "../../../dispatch/records/types";
import { ProblemCard } from "./ProblemCard";

export interface ProblemsSectionProps {
  problems: DeliveryProblem[];
  reload: () => Promise<void>;
  onOpenPhoto: (problem: DeliveryProblem) => void;
}

/** The shift's failed deliveries; their fee is paid unless the store says otherwise. */
export function ProblemsSection({ problems, reload, onOpenPhoto }: ProblemsSectionProps) {
  const titleId = useId();
  if (problems.length === 0) return null;
  return (
    <section className="recon-section" aria-labelledby={titleId}>
      <h3 id={titleId} className="recon-section__title">
        Entregas com ocorrência
      </h3>
      <p className="recon-section__text">
        A taxa é paga, a menos que você marque “Não pagar”. É possível alterar até o fechamento do
        turno.
      </p>
      {problems.map((problem) => (
        <ProblemCard key={problem.id} problem={problem} reload={reload} onOpenPhoto={onOpenPhoto} />
      ))}
    </section>
  );
}
