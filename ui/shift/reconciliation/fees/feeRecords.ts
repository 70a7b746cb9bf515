import type { Order, Route, ShiftMotoboy } from "../../../dispatch/records/types";
import { isTrue } from "../../../dispatch/records/readFields";
import {
  NO_COURIER_NAME,
  readEntries,
  readOrderFields,
  type ReconciliationOrderFields,
} from "../recordReaders";

/** A delivery whose fee nobody informed; the shift cannot close while one is left. */
export interface MissingFee extends ReconciliationOrderFields {
  cancelled: boolean;
}

/** A fee the store typed or waived by hand. */
export interface StoreSetFee extends ReconciliationOrderFields {
  cancelled: boolean;
  /** Reais; 0 when the order has none. */
  fee: number;
  waived: boolean;
}

export function readMissingFees(raw: readonly unknown[]): MissingFee[] {
  return readEntries(raw, (record) => ({
    ...readOrderFields(record),
    cancelled: isTrue(record, "cancelled"),
  }));
}

/**
 * Every order of the shift whose fee the store set, in the shift's order, with the courier of the
 * route that holds it, else the courier it was cancelled from (by the roster), else "—".
 */
export function storeSetFees(
  orders: readonly Order[],
  routes: readonly Route[],
  roster: readonly ShiftMotoboy[],
): StoreSetFee[] {
  const routeCourier = new Map<string, string>();
  for (const route of routes) {
    if (route.status === "CANCELLED" || route.motoboy === null) continue;
    for (const { order } of route.routeOrders) routeCourier.set(order.id, route.motoboy.user.name);
  }
  const rosterNames = new Map(roster.map((courier) => [courier.motoboyId, courier.name]));
  return orders
    .filter((order) => order.feeSetManuallyAt !== null)
    .map((order) => ({
      orderId: order.id,
      displayId: order.displayId,
      streetName: order.streetName,
      streetNumber: order.streetNumber,
      neighborhood: order.neighborhood,
      motoboyName:
        routeCourier.get(order.id) ??
        (order.cancelledFromMotoboyId === null
          ? undefined
          : rosterNames.get(order.cancelledFromMotoboyId)) ??
        NO_COURIER_NAME,
      cancelled: order.status === "CANCELLED",
      fee: order.deliveryFee ?? 0,
      waived: order.feeWaived,
    }));
}
