import type { ReactNode } from "react";
import { keptRows } from "./panelRows";

/** A titled block of the details panel. */
export function DetailSection({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="details-section" aria-label={title}>
      <h3 className="details-section__title">{title}</h3>
      {children}
    </section>
  );
}

type RowInput = { label: string; value: string | null | undefined; mono?: boolean; bold?: boolean };

/** Label and value rows; a row without a value is left out. */
export function DetailRows({ rows }: { rows: readonly RowInput[] }) {
  const bold = new Set(rows.filter((row) => row.bold === true).map((row) => row.label));
  return (
    <dl className="details-rows">
      {keptRows(rows).map((row) => (
        <div key={row.label} className="details-row">
          <dt>{row.label}</dt>
          <dd
            className={
              [row.mono === true ? "details-mono" : "", bold.has(row.label) ? "details-bold" : ""]
                .join(" ")
                .trim() || undefined
            }
          >
            {row.value}
          </dd>
        </div>
      ))}
    </dl>
  );
}
