import { formatAmount } from "./formatMoney";
import { parseMoney, toCents } from "./parseMoney";

/** The most a money field takes: R$ 10.000,00. */
export const MAX_INPUT_CENTS = 1_000_000;

function countDigits(text: string): number {
  return text.replace(/\D/g, "").length;
}

function centsOf(text: string): number {
  return toCents(parseMoney(text));
}

function withoutCurrencySign(text: string): string {
  return text.trim().replace(/^R\$\s*/, "");
}

function holdsSeparator(text: string): boolean {
  return text.includes(".") || text.includes(",");
}

/** A text with a point or comma read as a whole amount; null when it is not money or above the limit. */
function wholeAmount(text: string): string | null {
  const amount = parseMoney(text);
  return amount === null || toCents(amount) > MAX_INPUT_CENTS ? null : formatAmount(amount);
}

/** Each digit shifts in from the right (1, 2, 3 → 0,01, 0,12, 1,23); a digit passing the limit is refused. */
function pushDigits(value: string, text: string): string {
  let current = value;
  for (const digit of text.replace(/\D/g, "")) {
    const cents = centsOf(current) * 10 + Number(digit);
    if (cents > MAX_INPUT_CENTS) continue;
    current = formatAmount(cents / 100);
  }
  return current;
}

/** Puts typed or pasted text into a field's value; a refused amount leaves the value as it was. */
export function insertMoneyText(value: string, text: string): string {
  const typed = withoutCurrencySign(text);
  return holdsSeparator(typed) ? (wholeAmount(typed) ?? value) : pushDigits(value, typed);
}

/**
 * The field's next text after the browser changed `previous` into `next`. `replacing` is true
 * when the whole text was selected at the key press (the change replaces it).
 */
export function nextMoneyText(previous: string, next: string, replacing: boolean): string {
  if (next.trim() === "") return "";
  if (replacing) return insertMoneyText("", next);
  if (next === previous) return previous;
  if (next.length < previous.length && previous.startsWith(next)) {
    const removed = countDigits(previous) - countDigits(next);
    const cents = Math.floor(centsOf(previous) / 10 ** Math.max(1, removed));
    return cents === 0 ? "" : formatAmount(cents / 100);
  }
  if (next.startsWith(previous)) return insertMoneyText(previous, next.slice(previous.length));
  return insertMoneyText("", next);
}

/**
 * What a paste leaves in the field: digits go into the value, or into the empty text when the
 * whole text was selected; a pasted amount replaces the value, and one that is refused leaves
 * the field as it was.
 */
export function pastedMoneyText(value: string, clipboard: string, replacing: boolean): string {
  const typed = withoutCurrencySign(clipboard);
  if (holdsSeparator(typed)) return wholeAmount(typed) ?? value;
  return pushDigits(replacing ? "" : value, typed);
}
