import type { HeldOrder } from "../../dispatch/held/heldOrder";
import type { OrderStatus } from "../../dispatch/records/types";
import { isDoneInIfood, isNewOrder, type IfoodOrderView } from "./ifoodOrderView";

export type IfoodColumnKey = "new" | "confirmed" | "dispatched" | "delivered" | "cancelled";

export interface IfoodOrderColumn {
  key: IfoodColumnKey;
  title: string;
  statuses: readonly OrderStatus[];
  emptyLine: string;
  emptyHint: string;
}

/** The page's columns, in screen order. */
export const IFOOD_ORDER_COLUMNS: readonly IfoodOrderColumn[] = [
  {
    key: "new",
    title: "Novo",
    statuses: [],
    emptyLine: "Nenhum pedido novo.",
    emptyHint:
      "Pedidos aguardando confirmação, agendados e recebidos com o turno fechado aparecem aqui.",
  },
  {
    key: "confirmed",
    title: "Em preparo",
    statuses: ["PENDING", "ASSIGNED"],
    emptyLine: "Nenhum pedido em preparo.",
    emptyHint:
      "Pedidos em preparo no iFood aparecem aqui. Entregas da loja são despachadas em rota pelo painel; retiradas e entregas pelo iFood ficam só aqui.",
  },
  {
    key: "dispatched",
    title: "Despachado",
    statuses: ["DISPATCHED"],
    emptyLine: "Nenhum pedido despachado.",
    emptyHint: "O despacho acontece por rota, no painel.",
  },
  {
    key: "delivered",
    title: "Entregue",
    statuses: ["DELIVERED"],
    emptyLine: "Nenhum pedido entregue.",
    emptyHint:
      "Pedidos aparecem aqui quando o motoboy ou a balconista marca a entrega. Pedidos que não saem em rota pelo painel entram quando o iFood os conclui.",
  },
  {
    key: "cancelled",
    title: "Cancelado",
    statuses: ["CANCELLED"],
    emptyLine: "Nenhum pedido cancelado.",
    emptyHint: "Pedidos cancelados pelo iFood aparecem aqui.",
  },
];

/** The column an order stands in; null for none. */
export function columnOf(order: IfoodOrderView): IfoodColumnKey | null {
  if (isDoneInIfood(order)) return "delivered";
  if (isNewOrder(order)) return "new";
  return IFOOD_ORDER_COLUMNS.find((column) => column.statuses.includes(order.status))?.key ?? null;
}

export type ColumnItem =
  { kind: "order"; order: IfoodOrderView } | { kind: "held"; order: HeldOrder };

export type ColumnItems = Record<IfoodColumnKey, ColumnItem[]>;

function timeOf(item: ColumnItem): number {
  const at = Date.parse(item.kind === "order" ? item.order.createdAt : item.order.receivedAt);
  return Number.isFinite(at) ? at : 0;
}

/**
 * What each column shows. "Novo" merges new orders and every held order, newest first; the other
 * columns keep the order of `orders` (newest first already).
 */
export function columnItems(
  orders: readonly IfoodOrderView[],
  held: readonly HeldOrder[],
): ColumnItems {
  const items: ColumnItems = {
    new: [],
    confirmed: [],
    dispatched: [],
    delivered: [],
    cancelled: [],
  };
  for (const order of orders) {
    const key = columnOf(order);
    if (key !== null) items[key].push({ kind: "order", order });
  }
  const fresh = [...items.new, ...held.map((order): ColumnItem => ({ kind: "held", order }))];
  items.new = fresh.sort((a, b) => timeOf(b) - timeOf(a));
  return items;
}

/**
 * Held orders the shift does not hold yet: one whose iFood id is already an order of the shift
 * is shown as that order. Newest first.
 */
export function heldNotInShift(
  held: readonly HeldOrder[],
  orders: readonly IfoodOrderView[],
): HeldOrder[] {
  const inShift = new Set(
    orders.flatMap((order) => (order.externalOrderId === null ? [] : [order.externalOrderId])),
  );
  return held
    .filter((order) => !inShift.has(order.ifoodOrderId))
    .sort((a, b) => Date.parse(b.receivedAt) - Date.parse(a.receivedAt));
}

/** The creation times the page clock watches: new orders and held orders iFood has not confirmed. */
export function twoMinuteWatch(
  orders: readonly IfoodOrderView[],
  held: readonly HeldOrder[],
): string[] {
  return [
    ...orders.filter(isNewOrder).map((order) => order.createdAt),
    ...held.filter((order) => order.ifoodConfirmedAt === null).map((order) => order.createdAt),
  ];
}

/** The selected order while it is still listed; null otherwise. */
export function selectedOrder(
  orders: readonly IfoodOrderView[],
  selectedId: string | null,
): IfoodOrderView | null {
  if (selectedId === null) return null;
  return orders.find((order) => order.id === selectedId) ?? null;
}
