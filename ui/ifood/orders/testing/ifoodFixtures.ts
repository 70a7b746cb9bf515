// Small hand-made iFood orders, routes and held orders, in the shapes the service answers.
import { normalizeOrder } from "../../../dispatch/records/normalizeOrder";
import { buildIfoodOrderView, type IfoodOrderView } from "../ifoodOrderView";

/** 19:30 local time on a fixed evening, so HH:MM texts read the same in any zone. */
export const EVENING = new Date(2026, 2, 10, 19, 30).getTime();
export const iso = (at: number) => new Date(at).toISOString();
export const minutesBefore = (minutes: number, at = EVENING) => iso(at - minutes * 60_000);

/** A raw iFood order of the shift as GET /order/shift/{id} answers it. */
export function rawIfoodOrder(id: string, fields: Record<string, unknown> = {}) {
  return {
    id,
    displayId: id.replace(/\D/g, "") || null,
    source: "IFOOD",
    status: "PENDING",
    fulfillment: "OWN_DELIVERY",
    streetName: "Rua Quatro de Março",
    streetNumber: "10",
    neighborhood: "Centro",
    createdAt: minutesBefore(30),
    ifoodConfirmedAt: minutesBefore(29),
    externalOrderId: `ifood-${id}`,
    amountToCollect: null,
    paymentMethod: null,
    ...fields,
  };
}

/** A raw route of the shift as GET /route/shift/{id} answers it. */
export function rawRoute(
  id: string,
  orders: readonly Record<string, unknown>[],
  fields: Record<string, unknown> = {},
) {
  return {
    id,
    status: "DISPATCHED",
    motoboy: { id: `m-${id}`, phone: null, user: { name: "Carlos Motoboy" } },
    dispatchedAt: minutesBefore(10),
    completedAt: null,
    routeOrders: orders.map((order, index) => ({ position: index + 1, order })),
    ...fields,
  };
}

/** A raw held order as GET /order/held answers it. */
export function rawHeldOrder(id: string, fields: Record<string, unknown> = {}) {
  return {
    id,
    ifoodOrderId: `ifood-held-${id}`,
    displayId: id.replace(/\D/g, "") || null,
    streetName: "Avenida Independência",
    streetNumber: "881",
    neighborhood: "Independência",
    reason: "NO_SHIFT",
    needsDecision: true,
    receivedAt: minutesBefore(5),
    createdAt: minutesBefore(6),
    releaseAt: null,
    scheduledDeliveryAt: null,
    fulfillment: "OWN_DELIVERY",
    ifoodConfirmedAt: null,
    cancellationRequestedAt: null,
    isTest: false,
    ...fields,
  };
}

/** A view of one order with no route and no dispute, with the fields a case cares about. */
export function orderView(fields: Partial<IfoodOrderView> & { id: string }): IfoodOrderView {
  const base = buildIfoodOrderView(normalizeOrder(rawIfoodOrder(fields.id)), new Map(), new Set());
  return { ...base, ...fields };
}
