import { buildDeliveryUnits } from "../records/deliveryUnits";
import type { SearchData, SearchRoute } from "../records/orderLocation";
import { isWaitingIfoodConfirmation, takesPartInDispatch } from "../records/predicates";
import type { Order, Route, RouteStatus, ShiftMotoboy } from "../records/types";

export const NO_COURIER_NAME = "Sem motoboy";
/** Shown for an order cancelled from a courier the roster no longer lists. */
export const UNKNOWN_COURIER_NAME = "—";

/** A route as the routes column shows it. */
export interface RouteEntry {
  id: string;
  status: RouteStatus;
  /** The courier's name, or "Sem motoboy". */
  courierName: string;
  hasCourier: boolean;
  courierPhone: string | null;
  /** When it left: dispatched routes only. */
  departedAt: string | null;
  /** Its orders in the service's order, each carrying its position. */
  orders: Order[];
}

/** A finished order with the name of the courier who had it. */
export type FinishedOrder = Order & { courierName: string };

export interface IfoodConfirmationWait {
  id: string;
  displayId: string | null;
  createdAt: string;
}

export interface DashboardLists {
  pendingOrders: Order[];
  waitingRoutes: RouteEntry[];
  dispatchedRoutes: RouteEntry[];
  finishedOrders: FinishedOrder[];
  waitingIfoodConfirmation: IfoodConfirmationWait[];
  search: SearchData;
}

export interface DashboardSources {
  /** Every order of the shift, normalised. */
  orders: readonly Order[];
  routes: readonly Route[];
  roster: readonly ShiftMotoboy[];
}

function routeEntry(route: Route, departed: boolean): RouteEntry {
  return {
    id: route.id,
    status: route.status,
    courierName: route.motoboy?.user.name ?? NO_COURIER_NAME,
    hasCourier: route.motoboy !== null,
    courierPhone: route.motoboy?.phone ?? null,
    departedAt: departed ? route.dispatchedAt : null,
    orders: route.routeOrders.map((routeOrder) => routeOrder.order),
  };
}

function isPending(order: Order): boolean {
  if (!takesPartInDispatch(order)) return false;
  if (order.status === "PENDING") return true;
  return (
    order.status === "CANCELLED" &&
    order.cancelDismissedAt === null &&
    order.cancelledFromMotoboyId === null
  );
}

function finishedOrders(
  orders: readonly Order[],
  routes: readonly Route[],
  rosterNames: ReadonlyMap<string, string>,
): FinishedOrder[] {
  const finished: FinishedOrder[] = [];
  const seen = new Set<string>();
  const add = (order: Order, courierName: string) => {
    if (seen.has(order.id)) return;
    seen.add(order.id);
    finished.push({ ...order, courierName });
  };
  const routeCourier = (route: Route) => route.motoboy?.user.name ?? NO_COURIER_NAME;
  for (const route of routes.filter((r) => r.status === "COMPLETED")) {
    for (const { order } of route.routeOrders) add(order, routeCourier(route));
  }
  for (const route of routes.filter((r) => r.status === "DISPATCHED")) {
    for (const { order } of route.routeOrders) {
      if (order.status === "DELIVERED") add(order, routeCourier(route));
    }
  }
  for (const order of orders) {
    const from = order.cancelledFromMotoboyId;
    if (takesPartInDispatch(order) && order.status === "CANCELLED" && from !== null) {
      add(order, rosterNames.get(from) ?? UNKNOWN_COURIER_NAME);
    }
  }
  return finished;
}

function searchRoute(route: Route): SearchRoute {
  const stopNumbers: Record<string, number> = {};
  if (route.status === "DISPATCHED") {
    const orders = route.routeOrders.map((routeOrder) => routeOrder.order);
    for (const unit of buildDeliveryUnits(orders)) {
      if (unit.stopNumber === null) continue;
      for (const order of unit.orders) stopNumbers[order.id] = unit.stopNumber;
    }
  }
  return {
    id: route.id,
    status: route.status,
    courierName: route.motoboy?.user.name ?? null,
    orderIds: route.routeOrders.map((routeOrder) => routeOrder.order.id),
    stopNumbers,
  };
}

function oldestFirst(orders: readonly Order[]): IfoodConfirmationWait[] {
  return orders
    .map((order, index) => ({ order, index, at: Date.parse(order.createdAt) }))
    .sort((a, b) => {
      const diff = a.at - b.at;
      return Number.isNaN(diff) || diff === 0 ? a.index - b.index : diff;
    })
    .map(({ order }) => ({ id: order.id, displayId: order.displayId, createdAt: order.createdAt }));
}

/** The dashboard's lists, rebuilt from scratch on every load from the normalised records. */
export function buildDashboardLists({ orders, routes, roster }: DashboardSources): DashboardLists {
  const rosterNames = new Map(roster.map((courier) => [courier.motoboyId, courier.name]));
  const cancelledCourierNames: Record<string, string> = {};
  for (const order of orders) {
    const name =
      order.cancelledFromMotoboyId === null
        ? undefined
        : rosterNames.get(order.cancelledFromMotoboyId);
    if (name !== undefined) cancelledCourierNames[order.id] = name;
  }
  return {
    pendingOrders: orders
      .filter(isPending)
      .map((order) => ({ ...order, routeId: null, courierName: null, position: null })),
    waitingRoutes: routes
      .filter((route) => route.status === "PENDING" || route.status === "ASSIGNED")
      .map((route) => routeEntry(route, false)),
    dispatchedRoutes: routes
      .filter((route) => route.status === "DISPATCHED")
      .map((route) => routeEntry(route, true)),
    finishedOrders: finishedOrders(orders, routes, rosterNames),
    waitingIfoodConfirmation: oldestFirst(orders.filter(isWaitingIfoodConfirmation)),
    search: {
      orders: [...orders],
      routes: routes.filter((route) => route.status !== "CANCELLED").map(searchRoute),
      cancelledCourierNames,
    },
  };
}
