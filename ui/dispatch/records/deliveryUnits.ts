import type { Order } from "./types";

/** One delivery: an order alone, or every order of the list sharing its groupId. */
export interface DeliveryUnit {
  /** The groupId, or the order's id for an order without a group. */
  key: string;
  /** Members in stop order, then list order. */
  orders: Order[];
  /** Smallest planned position among the members, or null. */
  position: number | null;
  /**
   * 1, 2, 3… for units with a position, in stop order; null for the others and for a unit whose
   * orders are all cancelled (there is nothing left to deliver there, so it is never the next stop).
   */
  stopNumber: number | null;
}

export function unitKey(order: Pick<Order, "id" | "groupId">): string {
  return order.groupId ?? order.id;
}

function positionOf(order: Order): number | null {
  const position = order.position;
  return typeof position === "number" && Number.isFinite(position) ? position : null;
}

/** Positioned before unpositioned, lower position first; ties and the unpositioned keep list order. */
function byStop(
  a: { position: number | null; index: number },
  b: { position: number | null; index: number },
): number {
  if (a.position !== null && b.position !== null && a.position !== b.position)
    return a.position - b.position;
  if (a.position !== null && b.position === null) return -1;
  if (a.position === null && b.position !== null) return 1;
  return a.index - b.index;
}

/**
 * The delivery units of a list of orders, in stop order, with their stop numbers. Delivered
 * orders are left out (so a route in progress numbers its stops from 1 again); cancelled ones count
 * as units but take no stop number when nothing else shares their unit.
 */
export function buildDeliveryUnits(orders: readonly Order[]): DeliveryUnit[] {
  const groups = new Map<
    string,
    { index: number; members: { order: Order; index: number; position: number | null }[] }
  >();
  orders.forEach((order, index) => {
    if (order.status === "DELIVERED") return;
    const key = unitKey(order);
    const member = { order, index, position: positionOf(order) };
    const group = groups.get(key);
    if (group) group.members.push(member);
    else groups.set(key, { index, members: [member] });
  });
  let nextStop = 1;
  return [...groups.entries()]
    .map(([key, group]) => {
      const positions = group.members.map((member) => member.position).filter((p) => p !== null);
      const position = positions.length > 0 ? Math.min(...positions) : null;
      return { key, index: group.index, position, members: [...group.members].sort(byStop) };
    })
    .sort(byStop)
    .map(({ key, position, members }) => {
      const unitOrders = members.map((member) => member.order);
      const allCancelled = unitOrders.every((order) => order.status === "CANCELLED");
      return {
        key,
        orders: unitOrders,
        position,
        stopNumber: position === null || allCancelled ? null : nextStop++,
      };
    });
}

/** How many delivery units a list holds: each group once, delivered orders never. */
export function countDeliveryUnits(
  orders: readonly Pick<Order, "id" | "groupId" | "status">[],
): number {
  // The units' keys alone: counting runs on every reload over the whole pending list.
  const keys = new Set<string>();
  for (const order of orders) if (order.status !== "DELIVERED") keys.add(unitKey(order));
  return keys.size;
}

/**
 * The "Entregues" counter: distinct unit keys among the delivered finished orders, leaving out
 * every key that still has a unit in a dispatched route (a group counts once all of it is done).
 */
export function deliveredCount(
  finishedOrders: readonly Pick<Order, "id" | "groupId" | "status">[],
  dispatchedRouteOrders: readonly (readonly Order[])[],
): number {
  const stillOut = new Set(
    dispatchedRouteOrders.flatMap((orders) => buildDeliveryUnits(orders).map((unit) => unit.key)),
  );
  const delivered = new Set(
    finishedOrders.filter((order) => order.status === "DELIVERED").map(unitKey),
  );
  return [...delivered].filter((key) => !stillOut.has(key)).length;
}

/** The cancelled finished orders: how many there are. */
export function cancelledCount(finishedOrders: readonly Pick<Order, "status">[]): number {
  return finishedOrders.filter((order) => order.status === "CANCELLED").length;
}

/** "1 cancelado", "2 cancelados". */
export function cancelledCountText(count: number): string {
  return `${count} ${count === 1 ? "cancelado" : "cancelados"}`;
}
