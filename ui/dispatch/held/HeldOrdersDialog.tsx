import { useEffect } from "react";
import { Button } from "../../frame/controls/Button";
import { ModalFrame } from "../../frame/dialog/ModalFrame";
import { supportTrail } from "../../frame/supportTrail";
import { useActionRegistry } from "../../service/useActionRegistry";
import { needingDecision, type HeldOrder } from "./heldOrder";
import { DISCARD_ALL_KEY, heldMemory } from "./heldMemory";
import { unconfirmedCreatedAts } from "./heldRules";
import {
  DISCARD_ALL_LABEL,
  DISCARDING_ALL_LABEL,
  discardTitle,
  HELD_DIALOG_EMPTY,
  HELD_DIALOG_TEXT,
  HELD_DIALOG_TITLE,
} from "./heldTexts";
import { dialogOrderView, showsDiscardAll } from "./heldView";
import { HeldOrderItem } from "./HeldOrderItem";
import { useHeldOrderActions } from "./useHeldOrderActions";
import { useTwoMinuteClock } from "./useTwoMinuteClock";
import "../pending/card/statusPill.css";
import "./heldOrders.css";

export interface HeldOrdersDialogProps {
  /** The page's held list; the window shows the orders that need a decision. */
  held: readonly HeldOrder[];
  shiftOpen: boolean;
  /** Re-reads the held list and the dashboard data. */
  onChanged: () => unknown;
  onClose: () => void;
}

/** iFood orders received outside the shift, each to be placed or discarded. */
export function HeldOrdersDialog({ held, shiftOpen, onChanged, onClose }: HeldOrdersDialogProps) {
  const registry = useActionRegistry();
  const actions = useHeldOrderActions(registry, onChanged);
  const listed = needingDecision(held);
  const now = useTwoMinuteClock(unconfirmedCreatedAts(listed));
  const locked = registry.anyRunning();
  const close = () => {
    if (!locked) onClose();
  };

  useEffect(() => {
    supportTrail.window(HELD_DIALOG_TITLE);
  }, []);

  return (
    <ModalFrame title={HELD_DIALOG_TITLE} locked={locked} onClose={onClose} className="held-dialog">
      <p className="held-dialog__text">{HELD_DIALOG_TEXT}</p>
      {listed.length === 0 ? (
        <p className="held-dialog__empty">{HELD_DIALOG_EMPTY}</p>
      ) : (
        <ul className="held-dialog__list">
          {listed.map((order) => (
            <HeldOrderItem
              key={order.id}
              view={dialogOrderView(order, heldMemory(registry, order.id), {
                shiftOpen,
                now,
                locked,
              })}
              error={actions.errorOf(order.id)}
              acceptError={actions.acceptErrorOf(order.id)}
              onGestorAccept={() => void actions.informAccepted(order)}
              onPlace={() => void actions.place(order)}
              onDiscard={() => void actions.discard(order, discardTitle(order, "dialog"))}
            />
          ))}
        </ul>
      )}
      <div className="held-dialog__footer">
        {actions.errorOf(DISCARD_ALL_KEY) !== "" && (
          <p className="held-dialog__footer-error" role="alert">
            {actions.errorOf(DISCARD_ALL_KEY)}
          </p>
        )}
        {showsDiscardAll(listed) && (
          <Button
            variant="danger"
            disabled={locked}
            onClick={() => void actions.discardAll(listed.length)}
          >
            {registry.isRunning(DISCARD_ALL_KEY) ? DISCARDING_ALL_LABEL : DISCARD_ALL_LABEL}
          </Button>
        )}
        <Button variant="secondary" disabled={locked} onClick={close}>
          Fechar
        </Button>
      </div>
    </ModalFrame>
  );
}
