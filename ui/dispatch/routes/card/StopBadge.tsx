/** The stop number in a 20 px circle, info-coloured for the next stop; an empty slot without one. */
export function StopBadge({ stopNumber, next }: { stopNumber: number | null; next: boolean }) {
  if (stopNumber === null)
    return <span className="stop-badge stop-badge--empty" aria-hidden="true" />;
  return (
    <span
      className={`stop-badge${next ? " stop-badge--next" : ""}`}
      role="img"
      aria-label={`Parada ${stopNumber}`}
    >
      {stopNumber}
    </span>
  );
}
