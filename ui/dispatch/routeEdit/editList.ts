// The cards of the edit list: one per delivery unit, in list order (no sorting), with what each
// card needs to say about its members.
import { unitKey } from "../records/deliveryUnits";
import type { Order } from "../records/types";
import { isLocked, type EditScope } from "./editScope";

export interface EditCard {
  key: string;
  /** The member that stands for the unit. */
  first: Order;
  /** Members in list order, the first one included. */
  orders: Order[];
  /** Ticked: its first order is among the edit ids. */
  checked: boolean;
  /** Why the unit cannot be toggled, after its first locked member; null when it can. */
  lockedReason: string | null;
  /** A member has an open delivery problem. */
  hasProblem: boolean;
}

export const NO_MATCH_TEXT = "Nenhum pedido encontrado.";

const LOCKED_REASONS = {
  CANCELLED: "Cancelado: continua na rota",
  DELIVERED: "Já entregue: continua na rota",
} as const;

function lockedReason(orders: readonly Order[]): string | null {
  const locked = orders.find(isLocked);
  if (locked === undefined) return null;
  return locked.status === "CANCELLED" ? LOCKED_REASONS.CANCELLED : LOCKED_REASONS.DELIVERED;
}

export interface EditUnit {
  key: string;
  first: Order;
  orders: Order[];
}

/** Delivery units in the order their first member appears, delivered members included. */
export function editUnits(orders: readonly Order[]): EditUnit[] {
  const units = new Map<string, EditUnit>();
  for (const order of orders) {
    const key = unitKey(order);
    const unit = units.get(key);
    if (unit) unit.orders.push(order);
    else units.set(key, { key, first: order, orders: [order] });
  }
  return [...units.values()];
}

/** The cards shown: a unit stays when any of its members matches the search. */
export function buildEditCards(
  scope: EditScope,
  editIds: readonly string[],
  problemOrderIds: ReadonlySet<string>,
  matches: (order: Order) => boolean,
): EditCard[] {
  const inEdit = new Set(editIds);
  return editUnits(scope.orders)
    .filter(({ orders }) => orders.some(matches))
    .map(({ key, first, orders }) => ({
      key,
      first,
      orders,
      checked: inEdit.has(first.id),
      lockedReason: lockedReason(orders),
      hasProblem: orders.some((order) => problemOrderIds.has(order.id)),
    }));
}
