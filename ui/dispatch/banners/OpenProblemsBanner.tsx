import { rowOf } from "../problems/allowReturnState";
import { problemsAlertText } from "../problems/problemText";
import type { DeliveryProblem } from "../records/types";
import { ProblemRow } from "./ProblemRow";
import { useAllowReturn } from "./useAllowReturn";
import "./openProblemsBanner.css";

export interface OpenProblemsBannerProps {
  /** Oldest report first; photos found deleted already cleared. */
  problems: readonly DeliveryProblem[];
  /** The page clock (10 s): ages and return times move with it. */
  now: number;
  connected: boolean;
  reload: () => Promise<void>;
  onOpenPhoto: (problem: DeliveryProblem) => void;
}

/** Every open delivery problem, one row each; nothing when there is none. */
export function OpenProblemsBanner({
  problems,
  now,
  connected,
  reload,
  onOpenPhoto,
}: OpenProblemsBannerProps) {
  const { rows, allowReturn } = useAllowReturn(reload);
  if (problems.length === 0) return null;
  return (
    <div className="problems-banner">
      <p className="visually-hidden" role="alert">
        {problemsAlertText(problems)}
      </p>
      <ul className="problems-banner__rows">
        {problems.map((problem) => (
          <ProblemRow
            key={problem.id}
            problem={problem}
            row={rowOf(rows, problem.id)}
            now={now}
            connected={connected}
            onAllowReturn={(problemId) => void allowReturn(problemId)}
            onOpenPhoto={onOpenPhoto}
          />
        ))}
      </ul>
    </div>
  );
}
