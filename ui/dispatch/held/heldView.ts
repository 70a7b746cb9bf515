import { displayReference, hasDisplayNumber } from "../records/orderText";
import type { HeldOrder } from "./heldOrder";
import { HELD_ACTION } from "./heldMemory";
import { fulfillmentPill, type HeldPill } from "./heldPills";
import {
  heldPlacement,
  isConfirmed,
  offersGestorAccept,
  placementMode,
  type HeldMemory,
} from "./heldRules";
import {
  acceptedText,
  CONFIRMED_TEXT,
  DISCARD_LABEL,
  discardedText,
  GESTOR_ACCEPT_LABEL,
  heldPlaceText,
  placedText,
  placingLabel,
  receivedText,
  SENDING_TEXT,
  TEST_PILL,
  WAITING_GESTOR_TEXT,
} from "./heldTexts";

export interface ToneLine {
  text: string;
  tone: "success" | "warning" | "plain";
}

export interface HeldButton {
  label: string;
  disabled: boolean;
}

/** The buttons of an order nobody has placed or discarded in the last minute. */
export interface HeldButtons {
  gestorAccept: HeldButton | null;
  placing: HeldButton | null;
  discard: HeldButton | null;
}

/** One order of `HeldOrdersDialog`, as it is drawn. */
export interface DialogOrderView {
  reference: string;
  numbered: boolean;
  received: string;
  place: string;
  confirmation: ToneLine | null;
  accepted: string | null;
  pills: HeldPill[];
  /** "Colocado …" or "Descartado …", in place of the buttons. */
  outcome: string | null;
  buttons: HeldButtons | null;
  noShiftNote: boolean;
  sending: boolean;
}

export interface HeldScreenState {
  shiftOpen: boolean;
  now: number;
}

/** The line a remembered placing or discarding leaves in place of the buttons. */
export function outcomeText(order: HeldOrder, memory: HeldMemory): string | null {
  if (memory.placedAt !== undefined) return placedText(heldPlacement(order), memory.placedAt);
  if (memory.discardedAt !== undefined) return discardedText(memory.discardedAt);
  return null;
}

export function gestorAcceptButton(
  order: HeldOrder,
  memory: HeldMemory,
  now: number,
  disabled: boolean,
): HeldButton | null {
  if (!offersGestorAccept(order, isConfirmed(order, memory), now)) return null;
  const sending = memory.running === HELD_ACTION.gestorAccepted;
  return { label: sending ? SENDING_TEXT : GESTOR_ACCEPT_LABEL, disabled };
}

function pillsOf(order: HeldOrder): HeldPill[] {
  const pills: HeldPill[] = [];
  const fulfillment = fulfillmentPill(order);
  if (fulfillment !== null) pills.push(fulfillment);
  if (order.isTest) pills.push({ label: TEST_PILL, tone: "neutral" });
  return pills;
}

function dialogConfirmation(order: HeldOrder, memory: HeldMemory): ToneLine | null {
  const confirmed = isConfirmed(order, memory) || memory.placedAt !== undefined;
  if (confirmed) {
    return order.reason === "NO_SHIFT" ? { text: CONFIRMED_TEXT, tone: "success" } : null;
  }
  return { text: WAITING_GESTOR_TEXT, tone: "warning" };
}

/**
 * A decision-waiting order in the window. `locked`: an action of the window or "Descartar todos"
 * runs, so no other may start.
 */
export function dialogOrderView(
  order: HeldOrder,
  memory: HeldMemory,
  screen: HeldScreenState & { locked: boolean },
): DialogOrderView {
  const outcome = outcomeText(order, memory);
  const confirmed = isConfirmed(order, memory);
  // A waiting order enters by placement mode; any other only once confirmed, placed directly.
  const places =
    order.reason === "NO_SHIFT" ? placementMode(order, memory) === "dispatch" : confirmed;
  const buttons: HeldButtons | null =
    outcome !== null
      ? null
      : {
          gestorAccept: gestorAcceptButton(order, memory, screen.now, screen.locked),
          placing: places
            ? {
                label: placingLabel(heldPlacement(order)),
                disabled: screen.locked || !screen.shiftOpen,
              }
            : null,
          discard: confirmed ? { label: DISCARD_LABEL, disabled: screen.locked } : null,
        };
  return {
    reference: displayReference(order, "alone"),
    numbered: hasDisplayNumber(order),
    received: receivedText(order),
    place: heldPlaceText(order),
    confirmation: dialogConfirmation(order, memory),
    accepted: memory.acceptedAt === undefined ? null : acceptedText(memory.acceptedAt),
    pills: pillsOf(order),
    outcome,
    buttons,
    noShiftNote: !screen.shiftOpen && buttons !== null && buttons.placing !== null,
    sending: memory.running !== undefined,
  };
}

/**
 * "Descartar todos" is offered only when iFood itself shows every listed order as confirmed;
 * an acceptance just informed from this panel does not count.
 */
export function showsDiscardAll(listed: readonly HeldOrder[]): boolean {
  return listed.length > 0 && listed.every((order) => order.ifoodConfirmedAt !== null);
}
