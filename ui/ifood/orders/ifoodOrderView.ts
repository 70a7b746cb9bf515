import { missingDeliveryCode } from "../../dispatch/records/predicates";
import type { Order, Route, RouteStatus } from "../../dispatch/records/types";

/** The order fields the iFood page copies as the service sent them (already normalised). */
type CopiedFields = Pick<
  Order,
  | "id"
  | "displayId"
  | "streetName"
  | "streetNumber"
  | "neighborhood"
  | "status"
  | "source"
  | "paymentMethod"
  | "hasDrink"
  | "deliveryDueAt"
  | "createdAt"
  | "ifoodConcludedAt"
  | "externalOrderId"
  | "postalCode"
  | "complement"
  | "reference"
  | "deliveredAt"
  | "cancellationRequestedAt"
  | "deliveryCodeVerifiedAt"
  | "requiresCode"
  | "customerName"
  | "customerPhone"
  | "orderPlacedAt"
  | "scheduledDeliveryAt"
  | "ifoodConfirmedAt"
  | "amountToCollect"
  | "changeFor"
  | "dispatchedByGestor"
  | "fulfillment"
  | "ifoodReadyAt"
  | "ifoodStoreName"
  | "deliveryPhotoAt"
  | "deliveryPhotoTakenAt"
>;

/** What the route holding the order says about it. */
export interface RouteFacts {
  routeId: string | null;
  motoboyName: string | null;
  routeStatus: RouteStatus | null;
  dispatchedAt: string | null;
  completedAt: string | null;
}

/** One iFood order of the shift as the iFood page shows it. */
export interface IfoodOrderView extends CopiedFields, RouteFacts {
  openDispute: boolean;
}

const NO_ROUTE: RouteFacts = {
  routeId: null,
  motoboyName: null,
  routeStatus: null,
  dispatchedAt: null,
  completedAt: null,
};

/**
 * Order id → facts of the route holding it. Undone routes do not count; when several routes
 * hold the order, the last one in the list wins.
 */
export function routeFactsByOrder(routes: readonly Route[]): Map<string, RouteFacts> {
  const facts = new Map<string, RouteFacts>();
  for (const route of routes) {
    if (route.status === "CANCELLED") continue;
    const routeFacts: RouteFacts = {
      routeId: route.id,
      motoboyName: route.motoboy?.user.name || null,
      routeStatus: route.status,
      dispatchedAt: route.dispatchedAt,
      completedAt: route.completedAt,
    };
    for (const entry of route.routeOrders) facts.set(entry.order.id, routeFacts);
  }
  return facts;
}

export function buildIfoodOrderView(
  order: Order,
  routeFacts: ReadonlyMap<string, RouteFacts>,
  disputedOrderIds: ReadonlySet<string>,
): IfoodOrderView {
  return {
    id: order.id,
    displayId: order.displayId,
    streetName: order.streetName,
    streetNumber: order.streetNumber,
    neighborhood: order.neighborhood,
    status: order.status,
    source: order.source,
    paymentMethod: order.paymentMethod,
    hasDrink: order.hasDrink,
    deliveryDueAt: order.deliveryDueAt,
    createdAt: order.createdAt,
    ifoodConcludedAt: order.ifoodConcludedAt,
    externalOrderId: order.externalOrderId,
    postalCode: order.postalCode,
    complement: order.complement,
    reference: order.reference,
    deliveredAt: order.deliveredAt,
    cancellationRequestedAt: order.cancellationRequestedAt,
    deliveryCodeVerifiedAt: order.deliveryCodeVerifiedAt,
    requiresCode: order.requiresCode,
    customerName: order.customerName,
    customerPhone: order.customerPhone,
    orderPlacedAt: order.orderPlacedAt,
    scheduledDeliveryAt: order.scheduledDeliveryAt,
    ifoodConfirmedAt: order.ifoodConfirmedAt,
    amountToCollect: order.amountToCollect,
    changeFor: order.changeFor,
    dispatchedByGestor: order.dispatchedByGestor,
    fulfillment: order.fulfillment,
    ifoodReadyAt: order.ifoodReadyAt,
    ifoodStoreName: order.ifoodStoreName,
    deliveryPhotoAt: order.deliveryPhotoAt,
    deliveryPhotoTakenAt: order.deliveryPhotoTakenAt,
    ...(routeFacts.get(order.id) ?? NO_ROUTE),
    openDispute: disputedOrderIds.has(order.id),
  };
}

const newestFirst = (a: string, b: string) => Date.parse(b) - Date.parse(a);

/** The shift's iFood orders as views, newest first. */
export function buildIfoodOrderViews(
  orders: readonly Order[],
  routes: readonly Route[],
  disputedOrderIds: ReadonlySet<string>,
): IfoodOrderView[] {
  const facts = routeFactsByOrder(routes);
  return orders
    .filter((order) => order.source === "IFOOD")
    .map((order) => buildIfoodOrderView(order, facts, disputedOrderIds))
    .sort((a, b) => newestFirst(a.createdAt, b.createdAt));
}

type Facts = Pick<
  IfoodOrderView,
  | "status"
  | "ifoodConfirmedAt"
  | "fulfillment"
  | "ifoodReadyAt"
  | "ifoodConcludedAt"
  | "deliveredAt"
  | "requiresCode"
  | "deliveryCodeVerifiedAt"
>;

/** Still waiting for the store to accept it in iFood's Gestor. */
export function isNewOrder(order: Pick<Facts, "status" | "ifoodConfirmedAt">): boolean {
  return order.status === "PENDING" && order.ifoodConfirmedAt === null;
}

/** Pickups and iFood deliveries tell iFood when they are ready, once, after confirmation. */
export function readyNoticeApplies(order: Facts): boolean {
  return (
    order.fulfillment !== "OWN_DELIVERY" &&
    order.status !== "CANCELLED" &&
    order.ifoodConfirmedAt !== null &&
    order.ifoodReadyAt === null &&
    order.ifoodConcludedAt === null
  );
}

/** iFood concluded an order our courier took out but has not marked delivered. */
export function concludedWithoutCourierDelivery(order: Facts): boolean {
  return (
    order.status === "DISPATCHED" && order.deliveredAt === null && order.ifoodConcludedAt !== null
  );
}

/** Finished on iFood's side, so the page counts it as delivered. */
export function isDoneInIfood(order: Facts): boolean {
  return (
    order.status !== "CANCELLED" &&
    order.ifoodConcludedAt !== null &&
    !concludedWithoutCourierDelivery(order)
  );
}

export function isMissingCode(order: Facts): boolean {
  return missingDeliveryCode(order);
}
