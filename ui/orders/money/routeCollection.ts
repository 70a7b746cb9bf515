import type { Order } from "../../dispatch/records/types";
import { formatMoney } from "./formatMoney";
import { toCents } from "./parseMoney";
import {
  changeBreakdown,
  hasAmountToCollect,
  isCashPayment,
  paymentCategory,
} from "./paymentTexts";

type CollectedOrder = Pick<
  Order,
  "amountToCollect" | "paymentMethod" | "changeFor" | "status" | "deliveredAt" | "displayId"
>;

/** What a courier must be ready to collect on a set of orders. */
export interface RouteCollectionSummary {
  card: number;
  pix: number;
  unknown: number;
  /** Total change to carry, in reais. */
  change: number;
  changeByOrder: { displayId: string | null; amount: number }[];
}

export interface RouteCollectionChip {
  key: "card" | "pix" | "unknown" | "change";
  text: string;
  /** The matching full line, shown as the chip's tooltip. */
  tooltip: string;
}

export interface RouteCollectionLine {
  key: RouteCollectionChip["key"];
  text: string;
  detail: string | null;
}

function stillToCollect(order: CollectedOrder): boolean {
  if (order.status === "DELIVERED" || order.status === "CANCELLED" || order.deliveredAt !== null) {
    return false;
  }
  return hasAmountToCollect(order);
}

export function summarizeRouteCollection(
  orders: readonly CollectedOrder[],
): RouteCollectionSummary {
  const summary: RouteCollectionSummary = {
    card: 0,
    pix: 0,
    unknown: 0,
    change: 0,
    changeByOrder: [],
  };
  let changeCents = 0;
  for (const order of orders.filter(stillToCollect)) {
    const method = order.paymentMethod ?? "";
    if (method.trim() === "") {
      summary.unknown += 1;
      continue;
    }
    const category = paymentCategory(method);
    if (category === "Cartão") summary.card += 1;
    else if (category === "Pix") summary.pix += 1;
    else {
      const change = toCents(order.changeFor) - toCents(order.amountToCollect);
      if (change > 0) {
        changeCents += change;
        summary.changeByOrder.push({ displayId: order.displayId, amount: change / 100 });
      }
    }
  }
  summary.change = changeCents / 100;
  return summary;
}

function changeDetail(summary: RouteCollectionSummary): string {
  return summary.changeByOrder
    .map((entry) => {
      const reference = entry.displayId ? `#${entry.displayId}` : "sem número";
      return `${reference} ${formatMoney(entry.amount)}`;
    })
    .join(" · ");
}

export function routeCollectionLines(summary: RouteCollectionSummary): RouteCollectionLine[] {
  const lines: RouteCollectionLine[] = [];
  if (summary.card > 0) {
    lines.push({
      key: "card",
      text: `Leve a máquina de cartão · ${summary.card} no cartão`,
      detail: null,
    });
  }
  if (summary.pix > 0)
    lines.push({ key: "pix", text: `Pix na entrega · ${summary.pix}`, detail: null });
  if (summary.unknown > 0) {
    lines.push({
      key: "unknown",
      text: `Forma de pagamento não informada · ${summary.unknown}`,
      detail: null,
    });
  }
  if (toCents(summary.change) > 0) {
    lines.push({
      key: "change",
      text: `Troco: leve ${formatMoney(summary.change)}`,
      detail: changeDetail(summary),
    });
  }
  return lines;
}

const CHIP_TEXTS: Record<RouteCollectionChip["key"], string> = {
  card: "Máquina",
  pix: "Pix",
  unknown: "Cobrança",
  change: "Troco",
};

export function routeCollectionChips(summary: RouteCollectionSummary): RouteCollectionChip[] {
  return routeCollectionLines(summary).map((line) => ({
    key: line.key,
    text: CHIP_TEXTS[line.key],
    tooltip: line.text,
  }));
}

/** Cash the courier brings back: the note handed over when there is change, else the total. */
export function cashReceived(
  orders: readonly Pick<Order, "amountToCollect" | "paymentMethod" | "changeFor">[],
): number {
  let cents = 0;
  for (const order of orders) {
    if (!isCashPayment(order.paymentMethod) || !hasAmountToCollect(order)) continue;
    cents +=
      changeBreakdown(order) === null ? toCents(order.amountToCollect) : toCents(order.changeFor);
  }
  return cents / 100;
}
