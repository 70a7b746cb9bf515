import type { ChangeSummary } from "./paymentFigures";

/** Under the cash fields: what the courier takes as change, or why the note is not enough. */
export function ChangeSummaryView({ summary }: { summary: ChangeSummary | null }) {
  if (summary === null) return null;
  if (summary.kind === "rows") {
    return (
      <p className="order-entry__change">
        {summary.rows.map((row) => (
          <span key={row.label} className="order-entry__change-part">
            {row.label} <strong>{row.value}</strong>
          </span>
        ))}
      </p>
    );
  }
  return (
    <p className="order-entry__change">
      <span className="order-entry__change-part">
        Valor total <strong>{summary.total}</strong>
      </span>
      <span
        className={
          summary.tooSmall
            ? "order-entry__change-part order-entry__change-part--danger"
            : "order-entry__change-part"
        }
      >
        Troco <strong>{summary.change}</strong>
        {summary.tooSmall && " — precisa ser maior que o valor"}
      </span>
    </p>
  );
}
