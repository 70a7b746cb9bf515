import { problemNote } from "../../../dispatch/problems/problemText";
import type { DeliveryProblem } from "../../../dispatch/records/types";
import { useWritesOffline } from "../connection";
import { hasFeeAtStake, pressedChoice, problemLine } from "./problemFee";
import { useProblemFee } from "./useProblemFee";

export interface ProblemCardProps {
  problem: DeliveryProblem;
  reload: () => Promise<void>;
  onOpenPhoto: (problem: DeliveryProblem) => void;
}

/** A failed delivery: who, which orders, why, the fee at stake and whether it is paid. */
export function ProblemCard({ problem, reload, onOpenPhoto }: ProblemCardProps) {
  const fee = useProblemFee(problem.id, problem.payFee, reload);
  const note = problemNote(problem);
  const offline = useWritesOffline();
  const locked = fee.saving !== null || offline;
  const pressed = pressedChoice(problem.payFee, fee.saving);
  const label = (pay: boolean, text: string) => (fee.saving === pay ? "Salvando…" : text);
  return (
    <article className="recon-card">
      <p className="recon-problem__line">{problemLine(problem)}</p>
      {note !== null && <p className="recon-problem__note">{note}</p>}
      {problem.hasPhoto && (
        <button
          type="button"
          className="recon-link"
          onClick={() => {
            onOpenPhoto(problem);
          }}
        >
          Ver foto
        </button>
      )}
      {hasFeeAtStake(problem) && (
        <div
          className="recon-decisions"
          role="group"
          aria-label={`Taxa de ${problem.motoboy.name}`}
        >
          <button
            type="button"
            className={pressed ? "recon-decision recon-decision--success" : "recon-decision"}
            aria-pressed={pressed}
            disabled={locked}
            onClick={() => {
              fee.choose(true);
            }}
          >
            {label(true, "Pagar taxa")}
          </button>
          <button
            type="button"
            className={pressed ? "recon-decision" : "recon-decision recon-decision--danger"}
            aria-pressed={!pressed}
            disabled={locked}
            onClick={() => {
              fee.choose(false);
            }}
          >
            {label(false, "Não pagar")}
          </button>
        </div>
      )}
      {fee.error !== null && (
        <p className="recon-error" role="alert">
          {fee.error}
        </p>
      )}
    </article>
  );
}
