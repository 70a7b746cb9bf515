import { Button } from "../../frame/controls/Button";
import { PhoneChip } from "../pending/card/PhoneChip";
import { AlertPillIcon } from "../pending/card/pillIcons";
import { showsReturnAllowed, type AllowReturnRow } from "../problems/allowReturnState";
import { problemAgeText } from "../problems/problemAge";
import { problemNote, problemRowName, problemText } from "../problems/problemText";
import type { DeliveryProblem } from "../records/types";

export interface ProblemRowProps {
  problem: DeliveryProblem;
  row: AllowReturnRow;
  /** The page clock (10 s). */
  now: number;
  connected: boolean;
  onAllowReturn: (problemId: string) => void;
  onOpenPhoto: (problem: DeliveryProblem) => void;
}

/** One open problem: what happened and how long ago, the courier's phone, the photo and the return. */
export function ProblemRow({
  problem,
  row,
  now,
  connected,
  onAllowReturn,
  onOpenPhoto,
}: ProblemRowProps) {
  const note = problemNote(problem);
  return (
    <li>
      <div className="problem-row" role="group" aria-label={problemRowName(problem)}>
        <span className="problem-row__icon">{AlertPillIcon}</span>
        <div className="problem-row__body">
          <strong className="problem-row__text">
            {problemText(problem)} · {problemAgeText(problem.reportedAt, now)}
          </strong>
          {note !== null && <p className="problem-row__note">{note}</p>}
          {row.error !== "" && (
            <p className="problem-row__error" role="alert">
              {row.error}
            </p>
          )}
        </div>
        <div className="problem-row__actions">
          <PhoneChip phone={problem.motoboy.phone} withWhatsappButton />
          {problem.hasPhoto && (
            <Button
              size="small"
              variant="secondary"
              onClick={() => {
                onOpenPhoto(problem);
              }}
            >
              Ver foto
            </Button>
          )}
          {showsReturnAllowed(row, problem, now) ? (
            <span className="problem-row__allowed">Volta liberada</span>
          ) : (
            <Button
              size="small"
              variant="caution"
              loading={row.sending}
              disabled={!connected}
              onClick={() => {
                onAllowReturn(problem.id);
              }}
            >
              {row.sending ? "Liberando…" : "Liberar volta"}
            </Button>
          )}
        </div>
      </div>
    </li>
  );
}
