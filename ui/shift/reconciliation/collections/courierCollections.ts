import { problemOrderIds } from "../../../dispatch/problems/problemOrders";
import { addressLine } from "../../../dispatch/records/orderText";
import type { DeliveryProblem, Route } from "../../../dispatch/records/types";
import { toCents } from "../../../orders/money/parseMoney";
import { isCashPayment } from "../../../orders/money/paymentTexts";

/** One amount a courier collected at the door. */
export interface CollectionOrder {
  id: string;
  groupId: string | null;
  displayId: string | null;
  /** The address line. */
  label: string;
  /** What the courier collects, in reais. */
  amount: number;
  cash: boolean;
  paymentMethod: string | null;
  changeFor: number | null;
  /** The store marked it as handed over. */
  collected: boolean;
}

/** What one courier collected on the shift's routes, in the order met. */
export interface CourierCollection {
  motoboyId: string;
  name: string;
  orders: CollectionOrder[];
}

const OUT_ROUTE = new Set(["DISPATCHED", "COMPLETED"]);
const OUT_ORDER = new Set(["DISPATCHED", "DELIVERED"]);

/**
 * Every amount collected on routes that left, under the route's courier (couriers in the order
 * first met). Orders under an open delivery problem wait until the problem ends, and a courier
 * left with nothing is not listed.
 */
export function buildCourierCollections(
  routes: readonly Route[],
  openProblems: readonly DeliveryProblem[],
): CourierCollection[] {
  const byCourier = new Map<string, CourierCollection>();
  for (const route of routes) {
    if (!OUT_ROUTE.has(route.status) || route.motoboy === null) continue;
    const { id, user } = route.motoboy;
    for (const { order } of route.routeOrders) {
      if (!OUT_ORDER.has(order.status) || toCents(order.amountToCollect) <= 0) continue;
      let courier = byCourier.get(id);
      if (courier === undefined) {
        courier = { motoboyId: id, name: user.name, orders: [] };
        byCourier.set(id, courier);
      }
      courier.orders.push({
        id: order.id,
        groupId: order.groupId,
        displayId: order.displayId,
        label: addressLine(order),
        amount: order.amountToCollect ?? 0,
        cash: isCashPayment(order.paymentMethod),
        paymentMethod: order.paymentMethod,
        changeFor: order.changeFor,
        collected: order.collectedAt !== null,
      });
    }
  }
  // Taken out only now, so a courier keeps his place while one of his orders is on hold.
  const onHold = problemOrderIds(openProblems);
  return [...byCourier.values()]
    .map((courier) => ({
      ...courier,
      orders: courier.orders.filter((order) => !onHold.has(order.id)),
    }))
    .filter((courier) => courier.orders.length > 0);
}
