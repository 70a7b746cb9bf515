import { useState } from "react";
import type { StoreSetFee } from "./feeRecords";
import { StoreSetFeeCard } from "./StoreSetFeeCard";

/** The fees the store typed or waived, behind a disclosure that starts closed. */
export function StoreSetFeesSection({
  entries,
  reload,
}: {
  entries: StoreSetFee[];
  reload: () => Promise<void>;
}) {
  const [open, setOpen] = useState(false);
  if (entries.length === 0) return null;
  return (
    <section className="recon-section">
      <button
        type="button"
        className="recon-disclosure"
        aria-expanded={open}
        onClick={() => {
          setOpen((shown) => !shown);
        }}
      >
        <span
          className={
            open
              ? "recon-disclosure__arrow recon-disclosure__arrow--open"
              : "recon-disclosure__arrow"
          }
          aria-hidden="true"
        >
          ▸
        </span>
        Taxas informadas pela loja ({entries.length})
      </button>
      {open &&
        entries.map((entry) => (
          <StoreSetFeeCard key={entry.orderId} entry={entry} reload={reload} />
        ))}
    </section>
  );
}
