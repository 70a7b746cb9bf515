import { finiteOrNull, normalizeOrder } from "./normalizeOrder";
import { asList, asRecord, oneOf, requiredText, textOrNull, type RawRecord } from "./readFields";
import type { Order, Route, RouteMotoboy, RouteStatus } from "./types";

export const ROUTE_STATUSES: readonly RouteStatus[] = [
  "PENDING",
  "ASSIGNED",
  "DISPATCHED",
  "COMPLETED",
  "CANCELLED",
];

const ROUTE = "uma rota";

function readMotoboy(raw: unknown): RouteMotoboy | null {
  if (typeof raw !== "object" || raw === null || Array.isArray(raw)) return null;
  const record = raw as RawRecord;
  const user = record.user;
  const name =
    typeof user === "object" && user !== null ? textOrNull(user as RawRecord, "name") : null;
  return {
    id: requiredText(record, "id", ROUTE),
    phone: textOrNull(record, "phone"),
    user: { name: name ?? "" },
  };
}

/**
 * A route with its orders normalised; each order carries the route's id, its courier's name (or
 * null) and its position. An embedded order that lacks `dispatchedByGestor` takes the flag of the
 * same order in `shiftOrders` (false when it is not there). Throws RecordFormatError on a route or
 * order that cannot be read.
 */
export function normalizeRoute(raw: unknown, shiftOrders?: ReadonlyMap<string, Order>): Route {
  // Array.prototype.map hands an index as the second argument; only a real map is a lookup.
  const known: ReadonlyMap<string, Order> | undefined =
    shiftOrders instanceof Map ? shiftOrders : undefined;
  const record = asRecord(raw, ROUTE);
  const id = requiredText(record, "id", ROUTE);
  const motoboy = readMotoboy(record.motoboy);
  const routeOrders = asList(record.routeOrders ?? [], ROUTE).map((entry) => {
    const routeOrder = asRecord(entry, ROUTE);
    const rawOrder = asRecord(routeOrder.order, ROUTE);
    const position = finiteOrNull(routeOrder.position);
    const order = normalizeOrder(rawOrder);
    const dispatchedByGestor =
      typeof rawOrder.dispatchedByGestor === "boolean"
        ? rawOrder.dispatchedByGestor
        : (known?.get(order.id)?.dispatchedByGestor ?? false);
    return {
      order: {
        ...order,
        dispatchedByGestor,
        routeId: id,
        courierName: motoboy?.user.name ?? null,
        position,
      },
      position,
    };
  });
  return {
    id,
    status: oneOf(record, "status", ROUTE_STATUSES, ROUTE),
    motoboy,
    dispatchedAt: textOrNull(record, "dispatchedAt"),
    completedAt: textOrNull(record, "completedAt"),
    routeOrders,
  };
}

/** Every route of a shift, read against the shift's normalised orders. */
export function normalizeRoutes(raw: unknown, shiftOrders: readonly Order[]): Route[] {
  const byId = new Map(shiftOrders.map((order) => [order.id, order]));
  return asList(raw, "a lista de rotas").map((route) => normalizeRoute(route, byId));
}
