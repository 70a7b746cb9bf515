// Money typed by a person, read into reais; every decision on money is then made in whole cents.

const PT_BR_FORM = /^(?:\d+|\d{1,3}(?:\.\d{3})+)(?:,\d{0,2})?$/;
const POINT_FORM = /^\d+(?:\.\d{0,2})?$/;

/** Whole cents of an amount in reais: 0 for null or anything that is not a finite number. */
export function toCents(reais: number | null | undefined): number {
  if (reais === null || reais === undefined || !Number.isFinite(reais)) return 0;
  // Rounded through a fixed decimal form so 1.005 reais is 101 cents, not 100.
  const cents = Math.round(Number((Math.abs(reais) * 100).toFixed(6)));
  return reais < 0 ? -cents : cents;
}

export function centsToReais(cents: number): number {
  return cents / 100;
}

function fromParts(whole: string, fraction: string): number | null {
  const cents = Number(whole) * 100 + Number(fraction.padEnd(2, "0"));
  return Number.isFinite(cents) ? cents / 100 : null;
}

/**
 * Reais from a money text, rounded to cents, or null when it is not money. Accepts "1.234,56",
 * "1234,5", "12,", "R$ 7,50" and the point form "1234.56"; "1.234" is a thousand two hundred
 * and thirty-four, "1.23" one real and twenty-three cents. A minus sign is never money.
 */
export function parseMoney(text: string): number | null {
  const compact = text.replace(/\s/g, "").replace(/^r\$/i, "");
  if (PT_BR_FORM.test(compact)) {
    const [whole = "", fraction = ""] = compact.replace(/\./g, "").split(",");
    return fromParts(whole, fraction);
  }
  if (POINT_FORM.test(compact)) {
    const [whole = "", fraction = ""] = compact.split(".");
    return fromParts(whole, fraction);
  }
  return null;
}

/** `parseMoney`, counting only amounts above zero. */
export function parsePositiveMoney(text: string): number | null {
  const value = parseMoney(text);
  return value !== null && value > 0 ? value : null;
}

/** A plain decimal (minutes, kilometres): blanks dropped, the first comma read as a point; no rounding. */
export function parseDecimal(text: string): number | null {
  const compact = text.replace(/\s/g, "").replace(",", ".");
  if (compact === "") return null;
  const value = Number(compact);
  return Number.isFinite(value) ? value : null;
}
