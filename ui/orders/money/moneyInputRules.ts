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

/**
 * Puts typed or pasted text into a field's value. Text with a point or comma is read as a whole
 * amount; otherwise each digit shifts in from the right (1, 2, 3 → 0,01, 0,12, 1,23). Anything
 * above R$ 10.000,00 is refused and the value stays.
 */
export function insertMoneyText(value: string, text: string): string {
  const typed = text.trim().replace(/^R\$\s*/, "");
  if (typed.includes(".") || typed.includes(",")) {
    const amount = parseMoney(typed);
    if (amount === null || toCents(amount) > MAX_INPUT_CENTS) return value;
    return formatAmount(amount);
  }
  let current = value;
  for (const digit of typed.replace(/\D/g, "")) {
    const cents = centsOf(current) * 10 + Number(digit);
    if (cents > MAX_INPUT_CENTS) continue;
    current = formatAmount(cents / 100);
  }
  return current;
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

/** What a paste leaves in the field. */
export function pastedMoneyText(value: string, clipboard: string, replacing: boolean): string {
  return insertMoneyText(replacing ? "" : value, clipboard);
}
