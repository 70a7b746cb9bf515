// Brazilian phone numbers as the screens show and dial them: the national digits, with area code.

const COUNTRY_CODE = "55";

/**
 * The national digits of a Brazilian number (area code plus 8 or 9 digits), or null when the text
 * is not one. A leading country code 55 is dropped; mobile numbers (11 digits) start with 9.
 */
export function normalizeBrazilianPhone(text: string | null | undefined): string | null {
  let digits = (text ?? "").replace(/[^0-9]/g, "");
  if ((digits.length === 12 || digits.length === 13) && digits.startsWith(COUNTRY_CODE)) {
    digits = digits.slice(COUNTRY_CODE.length);
  }
  if (digits.length !== 10 && digits.length !== 11) return null;
  if (!/^[1-9]{2}/.test(digits)) return null;
  if (digits.length === 11 && digits[2] !== "9") return null;
  return digits;
}

/** "(11) 98765-4321" for national digits as given by normalizeBrazilianPhone. */
export function formatNationalPhone(digits: string): string {
  const local = digits.slice(2);
  return `(${digits.slice(0, 2)}) ${local.slice(0, -4)}-${local.slice(-4)}`;
}

/**
 * How a stored phone is shown: formatted when it is a valid number, as typed (trimmed) when it is
 * not, and null when there is nothing to show.
 */
export function phoneDisplayText(text: string | null | undefined): string | null {
  const trimmed = (text ?? "").trim();
  if (trimmed === "") return null;
  const digits = normalizeBrazilianPhone(trimmed);
  return digits === null ? trimmed : formatNationalPhone(digits);
}

/** The number with country code, as WhatsApp addresses take it. */
export function internationalDigits(nationalDigits: string): string {
  return COUNTRY_CODE + nationalDigits;
}
