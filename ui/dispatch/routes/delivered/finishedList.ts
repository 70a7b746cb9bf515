// What the "Entregues" section and the delivered view derive from the finished orders.
import type { FinishedOrder, RouteEntry } from "../../data/dashboardLists";
import { clockTime } from "../../data/timeText";
import { cancelledCount, cancelledCountText, deliveredCount } from "../../records/deliveryUnits";
import type { Order } from "../../records/types";

export const LATEST_SHOWN = 3;

function deliveredInstant(order: Pick<Order, "deliveredAt">): number | null {
  if (order.deliveredAt === null) return null;
  const at = Date.parse(order.deliveredAt);
  return Number.isNaN(at) ? null : at;
}

/**
 * The most recently delivered first; orders without a valid delivery time after them, in list
 * order (so the cancelled ones come last).
 */
export function latestFinished<T extends Pick<Order, "deliveredAt">>(
  orders: readonly T[],
  count: number = LATEST_SHOWN,
): T[] {
  return orders
    .map((order, index) => ({ order, index, at: deliveredInstant(order) }))
    .sort((a, b) => {
      if (a.at !== null && b.at !== null && a.at !== b.at) return b.at - a.at;
      if (a.at !== null && b.at === null) return -1;
      if (a.at === null && b.at !== null) return 1;
      return a.index - b.index;
    })
    .slice(0, count)
    .map(({ order }) => order);
}

export interface FinishedCounts {
  delivered: number;
  /** "2 cancelados", or null when none was cancelled. */
  cancelledText: string | null;
}

export function finishedCounts(
  finished: readonly FinishedOrder[],
  dispatchedRoutes: readonly Pick<RouteEntry, "orders">[],
): FinishedCounts {
  const cancelled = cancelledCount(finished);
  return {
    delivered: deliveredCount(
      finished,
      dispatchedRoutes.map((route) => route.orders),
    ),
    cancelledText: cancelled > 0 ? cancelledCountText(cancelled) : null,
  };
}

/** HH:MM of the delivery, or null when it has no valid time. */
export function deliveredClock(order: Pick<Order, "deliveredAt">): string | null {
  return deliveredInstant(order) === null ? null : clockTime(order.deliveredAt ?? "");
}

/** The delivery photo can be shown: the service has one and it was not found deleted. */
export function deliveryPhotoAvailable(
  order: Pick<Order, "id" | "hasDeliveryPhoto">,
  gonePhotos: ReadonlySet<string>,
): boolean {
  return order.hasDeliveryPhoto && !gonePhotos.has(order.id);
}

/** The card's second line: the neighbourhood and the courier, those that exist. */
export function finishedSecondLine(order: FinishedOrder): string {
  return [order.neighborhood.trim(), order.courierName.trim()]
    .filter((part) => part !== "")
    .join(" · ");
}
