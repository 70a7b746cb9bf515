import { HeldButtonRow } from "./HeldButtonRow";
import { HeldNotes, HeldPillRow } from "./HeldLines";
import type { DialogOrderView } from "./heldView";

export interface HeldOrderItemProps {
  view: DialogOrderView;
  error: string;
  acceptError: string;
  onGestorAccept: () => void;
  onPlace: () => void;
  onDiscard: () => void;
}

/** One order waiting for a decision in `HeldOrdersDialog`. */
export function HeldOrderItem({ view, error, acceptError, ...on }: HeldOrderItemProps) {
  return (
    <li className="held-item" aria-label={view.reference}>
      <div className="held-item__head">
        <div className="held-item__info">
          <p>
            <span
              className={
                view.numbered
                  ? "held-item__reference"
                  : "held-item__reference held-item__reference--none"
              }
            >
              {view.reference}
            </span>
            {view.received}
          </p>
          <p className="held-item__place">{view.place}</p>
          {view.confirmation !== null && (
            <p className={`held-line held-line--${view.confirmation.tone}`}>
              {view.confirmation.text}
            </p>
          )}
          {view.accepted !== null && <p className="held-line held-line--muted">{view.accepted}</p>}
        </div>
        <HeldPillRow pills={view.pills} />
      </div>
      {view.outcome !== null ? (
        <p className="held-line held-line--success">{view.outcome}</p>
      ) : (
        view.buttons !== null && <HeldButtonRow buttons={view.buttons} {...on} />
      )}
      <HeldNotes
        noShiftNote={view.noShiftNote}
        sending={view.sending}
        error={error}
        acceptError={acceptError}
      />
    </li>
  );
}
