import { toCents } from "./parseMoney";

/** No-break space between "R$" and the amount, as the pt-BR currency form has it. */
export const NBSP = "\u00a0";
const MINUS_SIGN = "\u2212";

function groupThousands(digits: string): string {
  return digits.replace(/\B(?=(\d{3})+(?!\d))/g, ".");
}

function absoluteAmount(cents: number): string {
  const abs = Math.abs(cents);
  const whole = Math.floor(abs / 100).toString();
  const fraction = (abs % 100).toString().padStart(2, "0");
  return `${groupThousands(whole)},${fraction}`;
}

/** 1234.5 → "1.234,50" (no currency sign). */
export function formatAmount(reais: number | null): string {
  const cents = toCents(reais);
  return `${cents < 0 ? "-" : ""}${absoluteAmount(cents)}`;
}

/** 1234.5 → "R$ 1.234,50" with a no-break space; a negative amount reads "-R$ 5,00". */
export function formatMoney(reais: number | null): string {
  const cents = toCents(reais);
  return `${cents < 0 ? "-" : ""}R$${NBSP}${absoluteAmount(cents)}`;
}

/** "+ R$ 5,00", or "− R$ 5,00" with the minus sign U+2212 for a negative amount. */
export function formatSignedMoney(reais: number | null): string {
  const cents = toCents(reais);
  return `${cents < 0 ? MINUS_SIGN : "+"} ${formatMoney(Math.abs(cents) / 100)}`;
}
