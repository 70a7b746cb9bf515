import type { Order } from "../records/types";
import type { Point } from "./distance";

export type Placed = Pick<Order, "latitude" | "longitude">;

/** Where the order is, when both coordinates are known. */
export function pointOf(order: Placed): Point | null {
  if (order.latitude === null || order.longitude === null) return null;
  return { latitude: order.latitude, longitude: order.longitude };
}

/** A single PENDING order with a known place may join a group. */
export function isGroupable(order: Pick<Order, "groupId" | "status"> & Placed): boolean {
  return order.groupId === null && order.status === "PENDING" && pointOf(order) !== null;
}
