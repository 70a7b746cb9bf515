import type { Lateness } from "../../records/lateness";

/** "13 min" or "Atrasado", coloured by how close the deadline is. */
export function LatenessLabel({ lateness }: { lateness: Lateness }) {
  return <span className={`lateness-label lateness--${lateness.level}`}>{lateness.label}</span>;
}

/** The strip along the card's bottom edge: the share of the promised time still left. */
export function LatenessBar({ lateness }: { lateness: Lateness }) {
  return (
    <span className="lateness-bar" aria-hidden="true">
      <span
        className={`lateness-bar__fill lateness--${lateness.level}`}
        style={{ width: `${lateness.barPercent}%` }}
      />
    </span>
  );
}
