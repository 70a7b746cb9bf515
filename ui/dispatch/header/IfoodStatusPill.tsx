import { useEffect, useId, useRef, useState } from "react";
import {
  IFOOD_UNAVAILABLE_TEXT,
  ifoodOverall,
  ifoodPillHidden,
  ifoodPillText,
  type IfoodPillState,
} from "./ifoodStatus";
import { IfoodHoursLink, IfoodStoresList } from "./IfoodStoresList";

/** The iFood stores' status in one pill; a press opens the list of stores under it. */
export function IfoodStatusPill({ state }: { state: IfoodPillState }) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const panelId = useId();

  useEffect(() => {
    if (!open) return undefined;
    const closeOutside = (event: PointerEvent) => {
      if (!box.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("pointerdown", closeOutside);
    return () => {
      document.removeEventListener("pointerdown", closeOutside);
    };
  }, [open]);

  if (ifoodPillHidden(state)) return null;
  const overall = ifoodOverall(state);
  return (
    <div className="ifood-pill-box" ref={box}>
      <button
        type="button"
        className={`ifood-pill ifood-pill--${overall}`}
        aria-expanded={open}
        aria-controls={panelId}
        onClick={() => {
          setOpen((shown) => !shown);
        }}
      >
        <span className="ifood-pill__dot" aria-hidden="true" />
        {ifoodPillText(state)}
      </button>
      {open && (
        <div className="ifood-pill__panel" id={panelId} role="region" aria-label="Lojas do iFood">
          <h2 className="ifood-pill__title">Lojas do iFood</h2>
          {state.kind === "ready" ? (
            <IfoodStoresList stores={state.stores} />
          ) : (
            <p className="ifood-pill__empty">{IFOOD_UNAVAILABLE_TEXT}</p>
          )}
          <IfoodHoursLink />
        </div>
      )}
    </div>
  );
}
