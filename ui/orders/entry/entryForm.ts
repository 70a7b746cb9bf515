// What the order entry dialog holds besides the address block (which owns street, number,
// neighbourhood and CEP). Created empty every time the dialog opens.
import type { PaymentChoice } from "./paymentChoices";

export interface OrderEntryForm {
  complement: string;
  reference: string;
  customerName: string;
  customerPhone: string;
  payment: PaymentChoice;
  /** Money texts as typed ("1.234,56"); read with parseMoney only when used. */
  totalText: string;
  changeForText: string;
  hasDrink: boolean;
  /** Written by the address block when the fee is known, typed otherwise. */
  feeText: string;
  minutesText: string;
  submitting: boolean;
  /** The one message shown above the buttons. */
  errorLine: string;
}

export type EntryTextField =
  | "complement"
  | "reference"
  | "customerName"
  | "customerPhone"
  | "totalText"
  | "changeForText"
  | "feeText"
  | "minutesText";

/** Texts a returning customer's data may fill. */
export type CustomerTextField = "customerName" | "complement" | "reference";

export type EntryFormAction =
  | { type: "edit"; field: EntryTextField; text: string }
  | { type: "choosePayment"; choice: PaymentChoice }
  | { type: "setDrink"; on: boolean }
  | { type: "setErrorLine"; text: string }
  | { type: "submitStarted" }
  | { type: "submitFailed"; errorLine: string }
  | { type: "fillBlanks"; texts: Partial<Record<CustomerTextField, string>> };

export const EMPTY_ENTRY_FORM: OrderEntryForm = {
  complement: "",
  reference: "",
  customerName: "",
  customerPhone: "",
  payment: "CASH",
  totalText: "",
  changeForText: "",
  hasDrink: false,
  feeText: "",
  minutesText: "",
  submitting: false,
  errorLine: "",
};

export function isBlank(text: string): boolean {
  return text.trim() === "";
}

/** Text the operator typed is never overwritten: only blank fields take the offered values. */
function withBlanksFilled(
  form: OrderEntryForm,
  texts: Partial<Record<CustomerTextField, string>>,
): OrderEntryForm {
  let next = form;
  for (const [field, text] of Object.entries(texts) as [CustomerTextField, string][]) {
    if (isBlank(form[field]) && !isBlank(text)) next = { ...next, [field]: text };
  }
  return next;
}

// Switching the payment keeps the total and change-for texts: only what is shown and sent depends
// on the choice.
export function entryFormReducer(form: OrderEntryForm, action: EntryFormAction): OrderEntryForm {
  switch (action.type) {
    case "edit":
      return form[action.field] === action.text ? form : { ...form, [action.field]: action.text };
    case "choosePayment":
      return { ...form, payment: action.choice };
    case "setDrink":
      return { ...form, hasDrink: action.on };
    case "setErrorLine":
      return { ...form, errorLine: action.text };
    case "submitStarted":
      return { ...form, submitting: true, errorLine: "" };
    case "submitFailed":
      return { ...form, submitting: false, errorLine: action.errorLine };
    case "fillBlanks":
      return withBlanksFilled(form, action.texts);
  }
}
