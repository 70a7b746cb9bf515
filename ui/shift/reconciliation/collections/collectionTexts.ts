import { formatMoney } from "../../../orders/money/formatMoney";
import { toCents } from "../../../orders/money/parseMoney";
import { cashReceived } from "../../../orders/money/routeCollection";
import {
  changeBreakdown,
  paymentCategory,
  totalLine,
  type ChangeRow,
  type PaymentFields,
} from "../../../orders/money/paymentTexts";
import type { CollectionOrder } from "./courierCollections";

export interface CollectionPill {
  tone: "success" | "info";
  text: string;
}

/** What the chip on an order row shows: the change rows, or the one total line. */
export interface CollectionChip {
  rows: ChangeRow[] | null;
  line: string | null;
  tone: "muted" | "success" | "info";
}

function paymentFields(order: CollectionOrder): PaymentFields {
  return {
    amountToCollect: order.amount,
    paymentMethod: order.paymentMethod,
    changeFor: order.changeFor,
  };
}

/**
 * "Conferido" once everything is handed over; otherwise the cash the courier still holds (the
 * customer's note when there was change) and the card and Pix receipts still to bring.
 */
export function courierPills(orders: readonly CollectionOrder[]): CollectionPill[] {
  const open = orders.filter((order) => !order.collected);
  if (open.length === 0) return [{ tone: "success", text: "Conferido" }];
  const pills: CollectionPill[] = [];
  const owed = cashReceived(open.map(paymentFields));
  if (toCents(owed) > 0) pills.push({ tone: "success", text: `Deve ${formatMoney(owed)}` });
  const receipts = open.filter((order) => !order.cash).length;
  if (receipts > 0) {
    pills.push({
      tone: "info",
      text: receipts === 1 ? "1 comprovante" : `${receipts} comprovantes`,
    });
  }
  return pills;
}

export function collectionChip(order: CollectionOrder): CollectionChip {
  const fields = paymentFields(order);
  const rows = changeBreakdown(fields);
  return {
    rows,
    line: rows === null ? totalLine(fields) : null,
    tone: order.collected ? "muted" : order.cash ? "success" : "info",
  };
}

const CATEGORY_ORDER = ["Dinheiro", "Pix", "Cartão", "Forma não informada"] as const;
type GroupCategory = (typeof CATEGORY_ORDER)[number];

function groupCategory(order: CollectionOrder): GroupCategory {
  if (order.cash) return "Dinheiro";
  const method = order.paymentMethod ?? "";
  return method.trim() === "" ? "Forma não informada" : paymentCategory(method);
}

/**
 * What follows "Total do grupo ": each category present with its sum, in the fixed order, when
 * the group mixes payments ("Dinheiro R$ 20,00 · Pix R$ 30,00"); else the group's total alone.
 */
export function groupTotalText(orders: readonly CollectionOrder[]): string {
  const cents = new Map<GroupCategory, number>();
  let total = 0;
  for (const order of orders) {
    const category = groupCategory(order);
    const amount = toCents(order.amount);
    cents.set(category, (cents.get(category) ?? 0) + amount);
    total += amount;
  }
  if (cents.size <= 1) return formatMoney(total / 100);
  return CATEGORY_ORDER.filter((category) => cents.has(category))
    .map((category) => `${category} ${formatMoney((cents.get(category) ?? 0) / 100)}`)
    .join(" · ");
}

/** The grouped pill: "2 pedidos · mesmo endereço". */
export function groupPillText(count: number): string {
  return `${count} pedidos · mesmo endereço`;
}
