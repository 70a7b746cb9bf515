// The couriers' contact field: the value is the digits of a Brazilian phone with area code, shown
// with its mask while typed. These rules decide the digits and the caret after each input.

export const MAX_CONTACT_DIGITS = 11;

/** 1299999999 → "(12) 9999-9999"; 12999999999 → "(12) 99999-9999"; partial numbers partly. */
export function maskContact(digits: string): string {
  if (digits === "") return "";
  if (digits.length <= 2) return `(${digits}`;
  const area = digits.slice(0, 2);
  const rest = digits.slice(2);
  if (rest.length <= 4) return `(${area}) ${rest}`;
  const firstLength = rest.length === 9 ? 5 : 4;
  return `(${area}) ${rest.slice(0, firstLength)}-${rest.slice(firstLength)}`;
}

export function digitsOf(text: string): string {
  return text.replace(/\D/g, "");
}

export interface ContactInput {
  /** The field's text after the browser applied the input. */
  text: string;
  caret: number;
  /** The input was a forward delete (the Delete key). */
  forwardDelete: boolean;
}

export interface ContactEdit {
  digits: string;
  /** How many digits stand before the caret. */
  digitsBeforeCaret: number;
}

/** The digits and caret after one input on a field that held `previousDigits`. */
export function editContact(previousDigits: string, input: ContactInput): ContactEdit {
  let digits = digitsOf(input.text);
  let before = digitsOf(input.text.slice(0, input.caret)).length;
  const pastedWithCountryCode =
    digits.startsWith("55") &&
    (digits.length === 13 || (digits.length === 12 && input.text.includes("+")));
  if (pastedWithCountryCode) {
    digits = digits.slice(2);
    before = Math.max(0, before - 2);
  } else if (digits === previousDigits && input.text.length < maskContact(previousDigits).length) {
    // Only a mask character went: take the digit beside it, as the user meant.
    if (input.forwardDelete) {
      digits = digits.slice(0, before) + digits.slice(before + 1);
    } else if (before > 0) {
      digits = digits.slice(0, before - 1) + digits.slice(before);
      before -= 1;
    }
  }
  digits = digits.slice(0, MAX_CONTACT_DIGITS);
  return { digits, digitsBeforeCaret: Math.min(before, digits.length) };
}

/** Where the caret goes in a mask: right after its n-th digit, or after "(" when n is 0. */
export function caretInMask(mask: string, digitsBeforeCaret: number): number {
  if (digitsBeforeCaret <= 0) return mask.startsWith("(") ? 1 : 0;
  let seen = 0;
  for (let index = 0; index < mask.length; index += 1) {
    if (/\d/.test(mask.charAt(index))) {
      seen += 1;
      if (seen === digitsBeforeCaret) return index + 1;
    }
  }
  return mask.length;
}

/** How a saved contact reads: masked when it is 10 or 11 digits, as typed otherwise. */
export function savedContactText(contact: string | null): string | null {
  const text = (contact ?? "").trim();
  if (text === "") return null;
  return /^\d{10,11}$/.test(text) ? maskContact(text) : text;
}

/** The editor starts from the saved contact's digits when they make a phone, else empty. */
export function editorStartDigits(contact: string | null): string {
  const digits = digitsOf(contact ?? "");
  return digits.length === 10 || digits.length === 11 ? digits : "";
}

export function isCompleteContact(digits: string): boolean {
  return digits.length === 10 || digits.length === 11;
}
