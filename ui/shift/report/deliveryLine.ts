import { displayReference, hasDisplayNumber } from "../../dispatch/records/orderText";
import { formatMoney } from "../../orders/money/formatMoney";
import { toCents } from "../../orders/money/parseMoney";
import type { ReportDelivery } from "./reportRecords";

// How one delivery of the report reads, on screen and on paper.

export const IN_TRANSIT_TAG = "Em rota no fechamento";
export const SET_BY_STORE_TAG = "Informada pela loja";
export const CANCELLED_TEXT = "Cancelado";
export const MISSING_FEE_TEXT = "Taxa não informada";
export const WAIVED_TEXT = "Isenta";

/** One address part: accents dropped (NFD), lower case, runs of white space made one blank. */
function addressPart(text: string): string {
  return text.normalize("NFD").replace(/\p{M}/gu, "").toLowerCase().replace(/\s+/g, " ").trim();
}

export function addressKey(
  delivery: Pick<ReportDelivery, "streetName" | "streetNumber" | "neighborhood">,
): string {
  return [delivery.streetName, delivery.streetNumber, delivery.neighborhood]
    .map(addressPart)
    .join("|");
}

/** Waived because another order at the same address carried the fee, not by the store. */
export function isCarriedByGroup(delivery: ReportDelivery): boolean {
  return delivery.waived && !delivery.cancelled && !delivery.feeSetByStore;
}

/**
 * "No grupo do #12": the nearest delivery at the same address that was not waived, looked for
 * backwards first, then forwards; "No grupo" when there is none or it has no number.
 */
export function groupedAddressLabel(deliveries: readonly ReportDelivery[], index: number): string {
  const self = deliveries[index];
  if (self === undefined) return "No grupo";
  const key = addressKey(self);
  const payer = (candidate: ReportDelivery | undefined) =>
    candidate !== undefined && !candidate.waived && addressKey(candidate) === key;
  let found: ReportDelivery | undefined;
  for (let at = index - 1; at >= 0 && found === undefined; at -= 1) {
    if (payer(deliveries[at])) found = deliveries[at];
  }
  for (let at = index + 1; at < deliveries.length && found === undefined; at += 1) {
    if (payer(deliveries[at])) found = deliveries[at];
  }
  return found !== undefined && hasDisplayNumber(found)
    ? `No grupo do #${found.displayId ?? ""}`
    : "No grupo";
}

/** "#12", or "Pedido sem número". */
export function deliveryNumber(delivery: Pick<ReportDelivery, "displayId">): string {
  return displayReference(delivery, "alone");
}

/** Shows "Informada pela loja": a fee the store typed, neither waived nor missing. */
export function showsSetByStore(delivery: ReportDelivery): boolean {
  return delivery.feeSetByStore && !delivery.waived && !delivery.feeMissing;
}

/** The tags beside the number, in their order. */
export function deliveryTags(delivery: ReportDelivery): string[] {
  const tags: string[] = [];
  if (delivery.inTransit) tags.push(IN_TRANSIT_TAG);
  if (showsSetByStore(delivery)) tags.push(SET_BY_STORE_TAG);
  return tags;
}

/** The fee column of a printed line, and whether "Cancelado" follows the tags. */
function printedFee(
  deliveries: readonly ReportDelivery[],
  index: number,
  delivery: ReportDelivery,
) {
  if (delivery.feeMissing) return { text: MISSING_FEE_TEXT, cancelledTag: delivery.cancelled };
  if (delivery.waived && !delivery.cancelled) {
    const text = isCarriedByGroup(delivery) ? groupedAddressLabel(deliveries, index) : WAIVED_TEXT;
    return { text, cancelledTag: false };
  }
  if (delivery.cancelled && toCents(delivery.fee) <= 0) {
    return { text: CANCELLED_TEXT, cancelledTag: false };
  }
  return { text: formatMoney(delivery.fee), cancelledTag: delivery.cancelled };
}

export interface DeliveryLine {
  number: string;
  tags: string[];
  feeText: string;
}

/** A printed delivery line: its number, its tags in order and its fee text. */
export function deliveryLine(deliveries: readonly ReportDelivery[], index: number): DeliveryLine {
  const delivery = deliveries[index];
  if (delivery === undefined) return { number: "", tags: [], feeText: "" };
  const fee = printedFee(deliveries, index, delivery);
  const tags = deliveryTags(delivery);
  if (fee.cancelledTag) tags.push(CANCELLED_TEXT);
  return { number: deliveryNumber(delivery), tags, feeText: fee.text };
}

/** The right side of a delivery row on screen. */
export type ScreenFee =
  { kind: "missing" } | { kind: "waived"; text: string } | { kind: "money"; text: string };

export function screenFee(deliveries: readonly ReportDelivery[], index: number): ScreenFee {
  const delivery = deliveries[index];
  if (delivery === undefined) return { kind: "money", text: "" };
  if (delivery.feeMissing) return { kind: "missing" };
  if (delivery.waived && !delivery.cancelled) {
    const text = isCarriedByGroup(delivery) ? groupedAddressLabel(deliveries, index) : WAIVED_TEXT;
    return { kind: "waived", text };
  }
  return { kind: "money", text: formatMoney(delivery.fee) };
}
