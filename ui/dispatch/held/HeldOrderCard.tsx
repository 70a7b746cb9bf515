import { StatusPill } from "../pending/card/StatusPill";
import { useActionRegistry } from "../../service/useActionRegistry";
import { heldCardView } from "./cardView";
import { HeldButtonRow } from "./HeldButtonRow";
import { HeldNotes, HeldPillRow, ToneLines } from "./HeldLines";
import type { HeldOrder } from "./heldOrder";
import { heldMemory } from "./heldMemory";
import { discardTitle, TEST_PILL } from "./heldTexts";
import { useHeldOrderActions } from "./useHeldOrderActions";
import "../pending/card/statusPill.css";
import "./heldOrders.css";

export interface HeldOrderCardProps {
  order: HeldOrder;
  /** Placing needs an open shift. */
  shiftOpen: boolean;
  /** The page's clock for the two-minute rule (epoch ms). */
  now: number;
  /** The page reloads after every attempt. */
  onChanged: () => unknown;
  /** "Solicitar cancelamento" of a scheduled order: the page opens its request dialog. */
  onRequestCancellation: (order: HeldOrder) => void;
}

/** A held order on the iFood orders page, with its own registry of actions. */
export function HeldOrderCard({
  order,
  shiftOpen,
  now,
  onChanged,
  onRequestCancellation,
}: HeldOrderCardProps) {
  const registry = useActionRegistry();
  const actions = useHeldOrderActions(registry, onChanged);
  const view = heldCardView(order, heldMemory(registry, order.id), { shiftOpen, now });
  const reference = view.reference;
  return (
    <article className="held-card" aria-label={reference ?? (view.address || "Pedido sem número")}>
      <div className="held-card__head">
        <strong className="held-card__title">
          {reference !== null && <span className="held-item__reference">{reference}</span>}
          {view.address}
        </strong>
        {view.test && <StatusPill tone="neutral">{TEST_PILL}</StatusPill>}
      </div>
      {view.neighbourhood !== "" && (
        <p className="held-card__neighbourhood">{view.neighbourhood}</p>
      )}
      <ToneLines lines={view.lines} />
      {view.accepted !== null && <p className="held-line held-line--muted">{view.accepted}</p>}
      <HeldPillRow pills={view.pills} />
      {view.outcome !== null ? (
        <p className="held-line held-line--success">{view.outcome}</p>
      ) : (
        view.buttons !== null && (
          <HeldButtonRow
            buttons={view.buttons}
            onGestorAccept={() => void actions.informAccepted(order)}
            onPlace={() => void actions.place(order, view.buttons?.placeAsksFirst ?? false)}
            onDiscard={() => void actions.discard(order, discardTitle(order, "card"))}
            onRequestCancellation={() => {
              onRequestCancellation(order);
            }}
          />
        )
      )}
      <HeldNotes
        noShiftNote={view.noShiftNote}
        sending={view.sending}
        error={actions.errorOf(order.id)}
        acceptError={actions.acceptErrorOf(order.id)}
      />
    </article>
  );
}
