import { addressLine, cardReference } from "../records/orderText";
import type { HeldOrder } from "./heldOrder";
import { fulfillmentPill, type HeldPill } from "./heldPills";
import { heldPlacement, isConfirmed, placementMode, type HeldMemory } from "./heldRules";
import {
  ACCEPTED_IN_IFOOD_PILL,
  acceptedText,
  CANCELLATION_LABEL,
  CANCELLATION_REQUESTED_PILL,
  CONFIRMED_TEXT,
  DISCARD_LABEL,
  placeNowLabel,
  placingLabel,
  receivedOutsideShiftText,
  scheduledDeliveryText,
  scheduledEntryText,
  WAITING_GESTOR_TEXT,
} from "./heldTexts";
import {
  gestorAcceptButton,
  outcomeText,
  type HeldButton,
  type HeldButtons,
  type HeldScreenState,
  type ToneLine,
} from "./heldView";

export interface CardButtons extends HeldButtons {
  /** A scheduled order placed before its time asks first. */
  placeAsksFirst: boolean;
  cancellation: HeldButton | null;
}

/** A held order on the iFood orders page, as `HeldOrderCard` draws it. */
export interface HeldCardView {
  reference: string | null;
  address: string;
  neighbourhood: string;
  test: boolean;
  lines: ToneLine[];
  accepted: string | null;
  pills: HeldPill[];
  outcome: string | null;
  buttons: CardButtons | null;
  noShiftNote: boolean;
  sending: boolean;
}

function cardLines(order: HeldOrder, memory: HeldMemory): ToneLine[] {
  const confirmed = isConfirmed(order, memory);
  if (order.reason === "SCHEDULED") {
    const lines: ToneLine[] = [{ text: scheduledEntryText(order), tone: "plain" }];
    const delivery = scheduledDeliveryText(order);
    if (delivery !== null) lines.push({ text: delivery, tone: "plain" });
    if (!confirmed) lines.push({ text: WAITING_GESTOR_TEXT, tone: "warning" });
    return lines;
  }
  const shownConfirmed = confirmed || memory.placedAt !== undefined;
  return [
    { text: receivedOutsideShiftText(order), tone: "warning" },
    shownConfirmed
      ? { text: CONFIRMED_TEXT, tone: "success" }
      : { text: WAITING_GESTOR_TEXT, tone: "warning" },
  ];
}

function cardPills(order: HeldOrder, confirmed: boolean): HeldPill[] {
  const pills: HeldPill[] = [];
  const fulfillment = fulfillmentPill(order);
  if (fulfillment !== null) pills.push(fulfillment);
  if (order.reason === "SCHEDULED" && confirmed) {
    pills.push({ label: ACCEPTED_IN_IFOOD_PILL, tone: "success" });
  }
  if (order.cancellationRequestedAt !== null) {
    pills.push({ label: CANCELLATION_REQUESTED_PILL, tone: "warning" });
  }
  return pills;
}

function placingButton(order: HeldOrder, memory: HeldMemory, disabled: boolean) {
  const placement = heldPlacement(order);
  if (order.reason === "SCHEDULED") {
    return isConfirmed(order, memory) ? { label: placeNowLabel(placement), disabled } : null;
  }
  return placementMode(order, memory) === "dispatch"
    ? { label: placingLabel(placement), disabled }
    : null;
}

/** Every button of the card waits while one of its actions runs; placing also needs a shift. */
export function heldCardView(
  order: HeldOrder,
  memory: HeldMemory,
  screen: HeldScreenState,
): HeldCardView {
  const confirmed = isConfirmed(order, memory);
  const outcome = outcomeText(order, memory);
  const busy = memory.running !== undefined;
  const buttons: CardButtons | null =
    outcome !== null
      ? null
      : {
          gestorAccept: gestorAcceptButton(order, memory, screen.now, busy),
          placing: placingButton(order, memory, busy || !screen.shiftOpen),
          placeAsksFirst: order.reason === "SCHEDULED",
          cancellation:
            order.reason === "SCHEDULED" && order.cancellationRequestedAt === null
              ? { label: CANCELLATION_LABEL, disabled: busy }
              : null,
          discard: confirmed ? { label: DISCARD_LABEL, disabled: busy } : null,
        };
  return {
    reference: cardReference(order),
    address: addressLine(order),
    neighbourhood: order.neighborhood,
    test: order.isTest,
    lines: cardLines(order, memory),
    accepted: memory.acceptedAt === undefined ? null : acceptedText(memory.acceptedAt),
    pills: cardPills(order, confirmed),
    outcome,
    buttons,
    noShiftNote: !screen.shiftOpen && buttons !== null && buttons.placing !== null,
    sending: busy,
  };
}
