// What the route cards derive from a route's orders.
import { buildDeliveryUnits, countDeliveryUnits } from "../records/deliveryUnits";
import { countNoun } from "../records/orderText";
import type { Order } from "../records/types";

type OrderState = Pick<Order, "id" | "status" | "deliveredAt">;

/** The console may mark it delivered: out with the courier, not marked, no open problem. */
export function isMarkable(order: OrderState, problemOrderIds: ReadonlySet<string>): boolean {
  return (
    order.status === "DISPATCHED" && order.deliveredAt === null && !problemOrderIds.has(order.id)
  );
}

/** iFood reported it concluded, but the courier has not marked it delivered. */
export function concludedOnIfoodOnly(
  order: Pick<Order, "status" | "deliveredAt" | "ifoodConcludedAt">,
): boolean {
  return (
    order.status === "DISPATCHED" && order.deliveredAt === null && order.ifoodConcludedAt !== null
  );
}

/** Entered by hand and still open: the console may cancel it. */
export function isCancellable(order: Pick<Order, "source" | "status">): boolean {
  return order.source === "MANUAL" && order.status !== "DELIVERED" && order.status !== "CANCELLED";
}

export type OrderMenuItem = "markDelivered" | "cancel";

export const ORDER_MENU_LABELS: Record<OrderMenuItem, string> = {
  markDelivered: "Marcar como entregue",
  cancel: "Cancelar pedido",
};

/** The "⋯" items of an order on a route card; none means the card shows no menu for it. */
export function orderMenuItems(
  order: Order,
  routeDispatched: boolean,
  problemOrderIds: ReadonlySet<string>,
): OrderMenuItem[] {
  const items: OrderMenuItem[] = [];
  if (routeDispatched && isMarkable(order, problemOrderIds)) items.push("markDelivered");
  if (isCancellable(order)) items.push("cancel");
  return items;
}

export interface RouteUnitView {
  key: string;
  orders: Order[];
  stopNumber: number | null;
  /** The unit numbered 1 of a dispatched route. */
  next: boolean;
  /** A member is concluded on iFood but not delivered: the card gets a warning border. */
  concludedOnIfood: boolean;
}

// A route kept across reloads keeps its order list (see keepUnchangedRoutes), so what its cards
// derive from that list is worked out once per list, not on every render of the dashboard.
type RouteOrderState = Pick<Order, "id" | "groupId" | "status">;
const unitViewsOf = new WeakMap<
  readonly Order[],
  { marked?: RouteUnitView[]; plain?: RouteUnitView[] }
>();
const unitCountOf = new WeakMap<readonly RouteOrderState[], number>();

/**
 * The route's delivery units as its card draws them; the same array (not to be changed) for
 * the same order list.
 */
export function routeUnitViews(orders: readonly Order[], markNext: boolean): RouteUnitView[] {
  let views = unitViewsOf.get(orders);
  if (views === undefined) {
    views = {};
    unitViewsOf.set(orders, views);
  }
  const slot = markNext ? "marked" : "plain";
  const cached = views[slot];
  if (cached !== undefined) return cached;
  const built = buildUnitViews(orders, markNext);
  views[slot] = built;
  return built;
}

function buildUnitViews(orders: readonly Order[], markNext: boolean): RouteUnitView[] {
  return buildDeliveryUnits(orders).map((unit) => ({
    key: unit.key,
    orders: unit.orders,
    stopNumber: unit.stopNumber,
    next: markNext && unit.stopNumber === 1,
    concludedOnIfood: unit.orders.some(concludedOnIfoodOnly),
  }));
}

/** Stop badges are drawn only when some unit has a number. */
export function showsStopBadges(units: readonly Pick<RouteUnitView, "stopNumber">[]): boolean {
  return units.some((unit) => unit.stopNumber !== null);
}

/** "1 entrega", "3 entregas". */
export function unitsText(count: number): string {
  return countNoun(count, "entrega", "entregas");
}

/** The delivery units of a route's order list, counted once per list. */
export function routeUnitCount(orders: readonly RouteOrderState[]): number {
  let count = unitCountOf.get(orders);
  if (count === undefined) {
    count = countDeliveryUnits(orders);
    unitCountOf.set(orders, count);
  }
  return count;
}

/** The delivery units of several routes together. */
export function routesUnitsTotal(
  routes: readonly { orders: readonly RouteOrderState[] }[],
): number {
  return routes.reduce((total, route) => total + routeUnitCount(route.orders), 0);
}

/**
 * Marking this order finishes its route: every other order is delivered or cancelled (the
 * service concludes a route once only cancelled orders remain besides the delivered ones).
 */
export function isLastInRoute(
  order: Pick<Order, "id">,
  routeOrders: readonly Pick<Order, "id" | "status" | "deliveredAt">[],
): boolean {
  return routeOrders.every(
    (other) => other.id === order.id || other.deliveredAt !== null || other.status === "CANCELLED",
  );
}

/** The unit holds the order the search points at. */
export function holdsOrder(orders: readonly Pick<Order, "id">[], orderId: string | null) {
  return orderId !== null && orders.some((order) => order.id === orderId);
}
