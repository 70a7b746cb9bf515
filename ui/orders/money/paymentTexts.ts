import type { Order } from "../../dispatch/records/types";
import { formatMoney } from "./formatMoney";
import { toCents } from "./parseMoney";

export type PaymentFields = Pick<Order, "amountToCollect" | "paymentMethod" | "changeFor">;

export interface ChangeRow {
  label: "Troco para" | "Valor total" | "Troco";
  value: string;
}

export interface PaymentLine {
  text: string;
  /** The line that carries the order's total. */
  total: boolean;
}

const METHOD_LABELS: Record<string, string> = {
  CASH: "Dinheiro",
  CREDIT: "Crédito",
  DEBIT: "Débito",
  PIX: "Pix",
  MEAL_VOUCHER: "Vale-refeição",
  FOOD_VOUCHER: "Vale-alimentação",
  DIGITAL_WALLET: "Carteira digital",
};

export const PAID_ONLINE_TEXT = "Já pago online. Não cobrar.";

/** The method's pt-BR name; an unknown code is shown trimmed as it came. */
export function paymentMethodLabel(code: string): string {
  const trimmed = code.trim();
  return METHOD_LABELS[trimmed.toUpperCase()] ?? trimmed;
}

export function isCashPayment(paymentMethod: string | null | undefined): boolean {
  return (paymentMethod ?? "").toUpperCase().includes("CASH");
}

/** "Dinheiro", "Pix", or "Cartão" for every other method (credit, debit, vouchers, free text). */
export function paymentCategory(paymentMethod: string): "Dinheiro" | "Pix" | "Cartão" {
  if (isCashPayment(paymentMethod)) return "Dinheiro";
  return paymentMethod.toUpperCase().includes("PIX") ? "Pix" : "Cartão";
}

/** The categories of a comma-separated method text, first occurrence kept: "PIX,CREDIT" → "Pix, Cartão". */
export function paymentCategories(paymentMethod: string | null | undefined): string | null {
  const pieces = (paymentMethod ?? "")
    .split(",")
    .map((piece) => piece.trim())
    .filter((piece) => piece !== "");
  if (pieces.length === 0) return null;
  return [...new Set(pieces.map(paymentCategory))].join(", ");
}

export function orderSourceLabel(source: string): string {
  const code = source.trim().toUpperCase();
  if (code === "IFOOD") return "iFood";
  if (code === "MERCHANT") return "Loja";
  return source;
}

export function hasAmountToCollect(order: Pick<Order, "amountToCollect">): boolean {
  return toCents(order.amountToCollect) > 0;
}

/** Cash paid with a larger note: what the customer hands over, the total and the change. */
export function changeBreakdown(order: PaymentFields): ChangeRow[] | null {
  if (!isCashPayment(order.paymentMethod)) return null;
  const amount = toCents(order.amountToCollect);
  const note = toCents(order.changeFor);
  if (amount <= 0 || note - amount <= 0) return null;
  return [
    { label: "Troco para", value: formatMoney(note / 100) },
    { label: "Valor total", value: formatMoney(amount / 100) },
    { label: "Troco", value: formatMoney((note - amount) / 100) },
  ];
}

/** "Dinheiro R$ 50,00"; only the amount without a method; null when there is nothing to collect. */
export function collectText(order: PaymentFields): string | null {
  if (!hasAmountToCollect(order)) return null;
  const amount = formatMoney(order.amountToCollect);
  const categories = paymentCategories(order.paymentMethod);
  return categories === null ? amount : `${categories} ${amount}`;
}

/** "Troco" or "Sem troco" for cash orders with something to collect; null otherwise. */
export function changeLabel(order: PaymentFields): "Troco" | "Sem troco" | null {
  if (!hasAmountToCollect(order) || !isCashPayment(order.paymentMethod)) return null;
  return changeBreakdown(order) === null ? "Sem troco" : "Troco";
}

/** "Pix · Valor total R$ 30,00"; null when there is nothing to collect. */
export function totalLine(order: PaymentFields): string | null {
  if (!hasAmountToCollect(order)) return null;
  const total = `Valor total ${formatMoney(order.amountToCollect)}`;
  const categories = paymentCategories(order.paymentMethod);
  return categories === null ? total : `${categories} · ${total}`;
}

/** The payment lines of the order details. */
export function orderPaymentLines(order: PaymentFields): PaymentLine[] {
  if (!hasAmountToCollect(order)) return [{ text: PAID_ONLINE_TEXT, total: false }];
  const rows = changeBreakdown(order);
  if (rows !== null) {
    const categories = paymentCategories(order.paymentMethod);
    return [
      ...(categories === null ? [] : [{ text: categories, total: false }]),
      ...rows.map((row) => ({
        text: `${row.label} ${row.value}`,
        total: row.label === "Valor total",
      })),
    ];
  }
  const lines: PaymentLine[] = [{ text: totalLine(order) ?? "", total: true }];
  if (changeLabel(order) === "Sem troco") lines.push({ text: "Sem troco", total: false });
  return lines;
}
