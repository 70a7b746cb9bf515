// Dispatch records as the console holds them after normalisation (see normalize.ts).
// Timestamps are ISO-8601 texts, null when the event has not happened; money is in reais.

export type OrderStatus = "PENDING" | "ASSIGNED" | "DISPATCHED" | "DELIVERED" | "CANCELLED";
export type OrderSource = "IFOOD" | "MANUAL";
export type Fulfillment = "OWN_DELIVERY" | "PICKUP" | "IFOOD_DELIVERY";
export type ProblemReason = "CUSTOMER_NOT_FOUND" | "PAYMENT" | "DELIVERY_CODE" | "OTHER";
export type RouteStatus = "PENDING" | "ASSIGNED" | "DISPATCHED" | "COMPLETED" | "CANCELLED";

/** Set on an order that came back to the pending list after a delivery problem. */
export interface ReturnedFrom {
  reason: ProblemReason;
  motoboyName: string;
  problemId: string | null;
  /** True only when the service said true and there is a problem id to fetch the photo by. */
  hasPhoto: boolean;
}

export interface Order {
  id: string;
  displayId: string | null;
  source: OrderSource;
  status: OrderStatus;
  /** Own delivery when the service sent nothing. */
  fulfillment: Fulfillment;
  streetName: string;
  streetNumber: string;
  complement: string | null;
  neighborhood: string;
  postalCode: string | null;
  reference: string | null;
  latitude: number | null;
  longitude: number | null;
  coordinateSource: string | null;
  customerName: string | null;
  customerPhone: string | null;
  amountToCollect: number | null;
  paymentMethod: string | null;
  changeFor: number | null;
  hasDrink: boolean;
  priorityFlag: boolean;
  groupId: string | null;
  createdAt: string;
  orderPlacedAt: string | null;
  deliveryDueAt: string | null;
  scheduledDeliveryAt: string | null;
  ifoodConfirmedAt: string | null;
  ifoodReadyAt: string | null;
  ifoodConcludedAt: string | null;
  dispatchedByGestor: boolean;
  deliveryMarkedByIfood: boolean;
  cancellationRequestedAt: string | null;
  cancelDismissedAt: string | null;
  cancelledFromMotoboyId: string | null;
  deliveredAt: string | null;
  requiresCode: boolean;
  deliveryCodeVerifiedAt: string | null;
  hasDeliveryPhoto: boolean;
  deliveryPhotoAt: string | null;
  deliveryPhotoTakenAt: string | null;
  returnedFrom: ReturnedFrom | null;
  collectedAt: string | null;
  deliveryFee: number | null;
  feeWaived: boolean;
  feeSetManuallyAt: string | null;
  externalOrderId: string | null;
  ifoodStoreName: string | null;
  /** Orders inside a route carry the route's id, its courier's name and their stop position; pending ones carry none. */
  routeId?: string | null;
  courierName?: string | null;
  position?: number | null;
}

export interface RouteMotoboy {
  id: string;
  phone: string | null;
  user: { name: string };
}

export interface RouteOrder {
  order: Order;
  /** Planned stop order, lower first; anything not a finite number is null. */
  position: number | null;
}

export interface Route {
  id: string;
  status: RouteStatus;
  motoboy: RouteMotoboy | null;
  dispatchedAt: string | null;
  completedAt: string | null;
  routeOrders: RouteOrder[];
}

export interface Shift {
  id: string;
  openedAt: string;
  closedAt: string | null;
  status: string;
}

export interface ClosedShiftSummary {
  id: string;
  openedAt: string;
  closedAt: string;
  motoboyCount: number;
  deliveryCount: number;
  /** Reais; may be negative. */
  total: number;
}

export interface ShiftMotoboy {
  motoboyId: string;
  name: string;
  phone: string | null;
  busy: boolean;
  adjustmentsCount: number;
  removable: boolean;
  removalBlockedReason: string | null;
}

export interface FreeMotoboy {
  id: string;
  name: string;
}

export interface Motoboy {
  id: string;
  active: boolean;
  phone: string;
  user: { name: string; email: string; emailVerifiedAt: string | null };
}

export interface DeliveryRange {
  maxKm: number;
  price: number;
}

export interface Store {
  name: string;
  latitude: number | null;
  longitude: number | null;
  deliveryRanges: DeliveryRange[];
  motoboyContact: string | null;
  askDailyRateOnSchedule: boolean;
  singleFeeForGroupedOrders: boolean;
  defaultDailyRate: number | null;
  defaultDeliveryMinutes: number;
}

export interface DeliveryProblemMotoboy {
  id: string;
  name: string;
  phone: string | null;
}

export interface DeliveryProblem {
  id: string;
  status: string | null;
  reason: ProblemReason;
  note: string | null;
  reportedAt: string;
  returnAvailableAt: string | null;
  returnedAt: string | null;
  feeAmount: number | null;
  payFee: boolean;
  hasPhoto: boolean;
  motoboy: DeliveryProblemMotoboy;
  orders: { id: string; displayId: string | null }[];
}

/** One entry of the store's iFood status list. */
export interface IfoodStoreStatus {
  merchantId: string;
  name: string | null;
  /** Null when unknown. */
  open: boolean | null;
  message: string;
}
