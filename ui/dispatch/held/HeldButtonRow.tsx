import { Button } from "../../frame/controls/Button";
import type { HeldButton, HeldButtons } from "./heldView";

export interface HeldButtonRowProps {
  buttons: HeldButtons & { cancellation?: HeldButton | null };
  onGestorAccept: () => void;
  onPlace: () => void;
  onDiscard: () => void;
  onRequestCancellation?: () => void;
}

/** An order's decisions, in the order the operator weighs them. */
export function HeldButtonRow({ buttons, ...on }: HeldButtonRowProps) {
  const { gestorAccept, placing, discard, cancellation } = buttons;
  return (
    <div className="held-buttons">
      {gestorAccept !== null && (
        <Button
          size="small"
          variant="secondary"
          disabled={gestorAccept.disabled}
          onClick={on.onGestorAccept}
        >
          {gestorAccept.label}
        </Button>
      )}
      {placing !== null && (
        <Button size="small" variant="primary" disabled={placing.disabled} onClick={on.onPlace}>
          {placing.label}
        </Button>
      )}
      {cancellation != null && (
        <Button
          size="small"
          variant="danger"
          disabled={cancellation.disabled}
          onClick={on.onRequestCancellation}
        >
          {cancellation.label}
        </Button>
      )}
      {discard !== null && (
        <Button size="small" variant="danger" disabled={discard.disabled} onClick={on.onDiscard}>
          {discard.label}
        </Button>
      )}
    </div>
  );
}
