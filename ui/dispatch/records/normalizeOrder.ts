import {
  asRecord,
  decimalOrNull,
  isTrue,
  oneOf,
  requiredText,
  textOrEmpty,
  textOrNull,
  type RawRecord,
} from "./readFields";
import type {
  Fulfillment,
  Order,
  OrderSource,
  OrderStatus,
  ProblemReason,
  ReturnedFrom,
} from "./types";

export const ORDER_STATUSES: readonly OrderStatus[] = [
  "PENDING",
  "ASSIGNED",
  "DISPATCHED",
  "DELIVERED",
  "CANCELLED",
];
export const ORDER_SOURCES: readonly OrderSource[] = ["IFOOD", "MANUAL"];
export const FULFILLMENTS: readonly Fulfillment[] = ["OWN_DELIVERY", "PICKUP", "IFOOD_DELIVERY"];
export const PROBLEM_REASONS: readonly ProblemReason[] = [
  "CUSTOMER_NOT_FOUND",
  "PAYMENT",
  "DELIVERY_CODE",
  "OTHER",
];

const ORDER = "um pedido";

/** Any code outside the known reasons (or none) reads as OTHER. */
export function normalizeProblemReason(code: unknown): ProblemReason {
  return typeof code === "string" && (PROBLEM_REASONS as readonly string[]).includes(code)
    ? (code as ProblemReason)
    : "OTHER";
}

function readFulfillment(record: RawRecord): Fulfillment {
  const value = record.fulfillment;
  if (value === undefined || value === null) return "OWN_DELIVERY";
  return oneOf(record, "fulfillment", FULFILLMENTS, ORDER);
}

function readReturnedFrom(raw: unknown): ReturnedFrom | null {
  if (typeof raw !== "object" || raw === null || Array.isArray(raw)) return null;
  const record = raw as RawRecord;
  const problemId = textOrNull(record, "problemId");
  return {
    reason: normalizeProblemReason(record.reason),
    motoboyName: textOrNull(record, "motoboyName") ?? "Motoboy",
    problemId,
    // The photo is fetched by the problem's id, so without one there is nothing to show.
    hasPhoto: isTrue(record, "hasPhoto") && problemId !== null,
  };
}

/**
 * An order as the console works with it: optional fields filled with their defaults, money as
 * numbers, no route and no courier. Throws RecordFormatError when `raw` is not an order (not an
 * object, no id or createdAt, an unknown status, source or fulfillment).
 */
export function normalizeOrder(raw: unknown): Order {
  const record = asRecord(raw, ORDER);
  return {
    id: requiredText(record, "id", ORDER),
    displayId: textOrNull(record, "displayId"),
    source: oneOf(record, "source", ORDER_SOURCES, ORDER),
    status: oneOf(record, "status", ORDER_STATUSES, ORDER),
    fulfillment: readFulfillment(record),
    streetName: textOrEmpty(record, "streetName"),
    streetNumber: textOrEmpty(record, "streetNumber"),
    complement: textOrNull(record, "complement"),
    neighborhood: textOrEmpty(record, "neighborhood"),
    postalCode: textOrNull(record, "postalCode"),
    reference: textOrNull(record, "reference"),
    latitude: finiteOrNull(record.latitude),
    longitude: finiteOrNull(record.longitude),
    coordinateSource: textOrNull(record, "coordinateSource"),
    customerName: textOrNull(record, "customerName"),
    customerPhone: textOrNull(record, "customerPhone"),
    amountToCollect: decimalOrNull(record, "amountToCollect"),
    paymentMethod: textOrNull(record, "paymentMethod"),
    changeFor: decimalOrNull(record, "changeFor"),
    hasDrink: isTrue(record, "hasDrink"),
    priorityFlag: isTrue(record, "priorityFlag"),
    groupId: textOrNull(record, "groupId"),
    createdAt: requiredText(record, "createdAt", ORDER),
    orderPlacedAt: textOrNull(record, "orderPlacedAt"),
    deliveryDueAt: textOrNull(record, "deliveryDueAt"),
    scheduledDeliveryAt: textOrNull(record, "scheduledDeliveryAt"),
    ifoodConfirmedAt: textOrNull(record, "ifoodConfirmedAt"),
    ifoodReadyAt: textOrNull(record, "ifoodReadyAt"),
    ifoodConcludedAt: textOrNull(record, "ifoodConcludedAt"),
    dispatchedByGestor: isTrue(record, "dispatchedByGestor"),
    deliveryMarkedByIfood: isTrue(record, "deliveryMarkedByIfood"),
    cancellationRequestedAt: textOrNull(record, "cancellationRequestedAt"),
    cancelDismissedAt: textOrNull(record, "cancelDismissedAt"),
    cancelledFromMotoboyId: textOrNull(record, "cancelledFromMotoboyId"),
    deliveredAt: textOrNull(record, "deliveredAt"),
    requiresCode: isTrue(record, "requiresCode"),
    deliveryCodeVerifiedAt: textOrNull(record, "deliveryCodeVerifiedAt"),
    hasDeliveryPhoto: isTrue(record, "hasDeliveryPhoto"),
    deliveryPhotoAt: textOrNull(record, "deliveryPhotoAt"),
    deliveryPhotoTakenAt: textOrNull(record, "deliveryPhotoTakenAt"),
    returnedFrom: readReturnedFrom(record.returnedFrom),
    collectedAt: textOrNull(record, "collectedAt"),
    deliveryFee: decimalOrNull(record, "deliveryFee"),
    feeWaived: isTrue(record, "feeWaived"),
    feeSetManuallyAt: textOrNull(record, "feeSetManuallyAt"),
    externalOrderId: textOrNull(record, "externalOrderId"),
    ifoodStoreName: textOrNull(record, "ifoodStoreName"),
    routeId: null,
    courierName: null,
    position: null,
  };
}

/** Coordinates and stop positions count only as real numbers; anything else is null. */
export function finiteOrNull(value: unknown): number | null {
  return typeof value === "number" && Number.isFinite(value) ? value : null;
}
