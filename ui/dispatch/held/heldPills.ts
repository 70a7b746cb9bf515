import type { PillTone } from "../pending/card/StatusPill";
import { fulfillmentLabel } from "../records/labels";
import type { HeldOrder } from "./heldOrder";

export interface HeldPill {
  label: string;
  tone: PillTone;
}

/** Pickups and iFood's own deliveries say so; an own delivery needs no pill. */
export function fulfillmentPill(order: Pick<HeldOrder, "fulfillment">): HeldPill | null {
  return order.fulfillment === "OWN_DELIVERY"
    ? null
    : { label: fulfillmentLabel(order.fulfillment), tone: "info" };
}
