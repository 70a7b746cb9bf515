import type { FinishedCounts as Counts } from "./finishedList";

/** The delivered count, and the cancelled count in red when there is one. */
export function FinishedCounts({ counts }: { counts: Counts }) {
  return (
    <>
      <span className="finished__count">{counts.delivered}</span>
      {counts.cancelledText !== null && (
        <span className="finished__cancelled">{counts.cancelledText}</span>
      )}
    </>
  );
}
