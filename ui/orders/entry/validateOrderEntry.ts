import { parseMoney, parsePositiveMoney } from "../money/parseMoney";
import { isBlank, type OrderEntryForm } from "./entryForm";
import { ENTRY_TEXTS } from "./entryTexts";
import { paymentFigures } from "./paymentFigures";

/** The first reason the order cannot be sent yet, or null. Address problems never block it. */
export function validateOrderEntry(
  form: OrderEntryForm,
  address: { street: string; number: string },
): string | null {
  if (isBlank(address.street) || isBlank(address.number)) return ENTRY_TEXTS.addressRequired;
  if (form.payment !== "PAID" && parsePositiveMoney(form.totalText) === null) {
    return ENTRY_TEXTS.totalRequired;
  }
  if (paymentFigures(form).changeTooSmall) return ENTRY_TEXTS.changeTooSmall;
  if (
    form.payment === "CASH" &&
    !isBlank(form.changeForText) &&
    parseMoney(form.changeForText) === null
  ) {
    return ENTRY_TEXTS.changeForInvalid;
  }
  if (!isBlank(form.feeText) && parseMoney(form.feeText) === null) return ENTRY_TEXTS.feeInvalid;
  return null;
}
