import { useMemo } from "react";
import { Button } from "../../frame/controls/Button";
import { CandidateButton } from "./CandidateButton";
import { emptyResultText, resultHeading, type SearchView } from "./pickerSearch";
import { orderCandidates, type ScheduleCandidate } from "./scheduleCandidate";

export interface PickerResultsProps {
  view: SearchView;
  text: string;
  rosterIds: ReadonlySet<string>;
  adding: boolean;
  onPick: (candidate: ScheduleCandidate) => void;
  onRetry: () => void;
}

/** The picker's result area: loading, the failure with a retry, nobody, or the couriers. */
export function PickerResults({
  view,
  text,
  rosterIds,
  adding,
  onPick,
  onRetry,
}: PickerResultsProps) {
  const candidates = view.kind === "ready" ? view.candidates : null;
  const listed = useMemo(
    () => (candidates === null ? [] : orderCandidates(candidates, rosterIds)),
    [candidates, rosterIds],
  );
  if (view.kind === "loading") return <p className="shift-dialog__muted">Carregando…</p>;
  if (view.kind === "error") {
    return (
      <div className="schedule-picker__failure">
        <p className="shift-dialog__error" role="alert">
          {view.message}
        </p>
        <Button variant="secondary" size="small" onClick={onRetry}>
          Tentar novamente
        </Button>
      </div>
    );
  }
  if (listed.length === 0) return <p className="shift-dialog__muted">{emptyResultText(text)}</p>;
  const heading = resultHeading(text, listed.length);
  return (
    <div className="schedule-picker__results">
      {heading !== null && <h3 className="schedule-picker__heading">{heading}</h3>}
      {listed.map((entry) => (
        <CandidateButton
          key={entry.candidate.id}
          entry={entry}
          adding={adding}
          onPick={() => {
            onPick(entry.candidate);
          }}
        />
      ))}
    </div>
  );
}
