import type { ListedCandidate } from "./scheduleCandidate";
import { candidateDetail } from "./scheduleCandidate";

export interface CandidateButtonProps {
  entry: ListedCandidate;
  adding: boolean;
  onPick: () => void;
}

/** One courier the picker offers; those already on the shift carry a pill and cannot be picked. */
export function CandidateButton({ entry, adding, onPick }: CandidateButtonProps) {
  const detail = candidateDetail(entry.candidate);
  return (
    <button
      type="button"
      className="schedule-candidate"
      disabled={adding || entry.inShift}
      onClick={onPick}
    >
      <span className="schedule-candidate__name">
        {entry.candidate.name}
        {entry.inShift && <span className="schedule-candidate__pill">Na escala</span>}
      </span>
      {detail !== null && <span className="schedule-candidate__detail">{detail}</span>}
    </button>
  );
}
