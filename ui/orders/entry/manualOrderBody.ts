// The body of POST /order/manual. A key is left out when it has nothing to say, so the service
// applies its own defaults (the store's delivery minutes, no fee, nothing to collect).
import type { AddressCheckState, AddressFields, AddressOption } from "../address/addressTypes";
import { parseDecimal, parseMoney, toCents } from "../money/parseMoney";
import type { OrderEntryForm } from "./entryForm";

export interface ManualOrderBody {
  streetName: string;
  streetNumber: string;
  neighborhood?: string;
  postalCode?: string;
  locationToken?: string;
  complement?: string;
  reference?: string;
  customerName?: string;
  customerPhone?: string;
  amountToCollect?: number;
  paymentMethod?: "CASH" | "CREDIT" | "PIX";
  changeFor?: number;
  hasDrink?: true;
  deliveryFee?: number;
  deliveryFeeFromPreview?: boolean;
  deliveryMinutes?: number;
}

export interface CheckedAddress {
  fields: AddressFields;
  state: AddressCheckState;
  chosen: AddressOption | null;
}

type OptionalTextKey =
  "neighborhood" | "postalCode" | "complement" | "reference" | "customerName" | "customerPhone";

function putText(body: ManualOrderBody, key: OptionalTextKey, text: string): void {
  const trimmed = text.trim();
  if (trimmed !== "") body[key] = trimmed;
}

/** The fee came from the map check only when it still equals the chosen option's fee. */
function feeFromPreview(fee: number, address: CheckedAddress): boolean {
  const previewFee = address.chosen?.deliveryFee ?? null;
  return address.state === "ok" && previewFee !== null && toCents(previewFee) === toCents(fee);
}

export function buildManualOrderBody(
  form: OrderEntryForm,
  address: CheckedAddress,
): ManualOrderBody {
  const body: ManualOrderBody = {
    streetName: address.fields.street.trim(),
    streetNumber: address.fields.number.trim(),
  };
  putText(body, "neighborhood", address.fields.neighborhood);
  // The CEP goes as typed: the service checks it against the location.
  putText(body, "postalCode", address.fields.postalCode);
  const token = address.chosen?.token ?? null;
  if (token !== null && token !== "") body.locationToken = token;
  putText(body, "complement", form.complement);
  putText(body, "reference", form.reference);
  putText(body, "customerName", form.customerName);
  putText(body, "customerPhone", form.customerPhone);

  const total = parseMoney(form.totalText);
  if (form.payment !== "PAID" && total !== null) {
    body.amountToCollect = total;
    body.paymentMethod = form.payment;
  }
  const changeFor = parseMoney(form.changeForText);
  if (form.payment === "CASH" && changeFor !== null) body.changeFor = changeFor;
  if (form.hasDrink) body.hasDrink = true;

  const fee = parseMoney(form.feeText);
  if (fee !== null) {
    body.deliveryFee = fee;
    body.deliveryFeeFromPreview = feeFromPreview(fee, address);
  }
  const minutes = parseDecimal(form.minutesText);
  if (minutes !== null && minutes > 0) body.deliveryMinutes = minutes;
  return body;
}
