// Which pending orders may be going to the same place as a given one.
import type { Order } from "../records/types";
import { distanceMetres } from "./distance";
import { isGroupable, pointOf } from "./groupable";
import { numberKey } from "./numberKey";
import { streetKey } from "./streetKey";

/** Two orders this close are at the same place. */
export const NEAR_RADIUS_M = 20;
/** Beyond this, two orders are never taken for the same address. */
export const SAME_ADDRESS_RADIUS_M = 120;

export type Relation = "near" | "sameAddress" | null;

type Located = Pick<
  Order,
  "id" | "groupId" | "status" | "latitude" | "longitude" | "streetName" | "streetNumber"
>;

/** Metres between two orders; null when either has no coordinates. */
export function orderDistance(a: Located, b: Located): number | null {
  const from = pointOf(a);
  const to = pointOf(b);
  return from === null || to === null ? null : distanceMetres(from, to);
}

function sameStreetAndNumber(a: Located, b: Located): boolean {
  const number = numberKey(a.streetNumber);
  const street = streetKey(a.streetName);
  return (
    number !== null &&
    number === numberKey(b.streetNumber) &&
    street !== "" &&
    street === streetKey(b.streetName)
  );
}

/** How `other` (groupable) stands to `order`: at the same place, maybe the same address, or neither. */
export function relation(order: Located, other: Located): Relation {
  const distance = orderDistance(order, other);
  if (distance === null) return null;
  if (distance <= NEAR_RADIUS_M) return "near";
  if (distance > SAME_ADDRESS_RADIUS_M) return null;
  return sameStreetAndNumber(order, other) ? "sameAddress" : null;
}

function othersGroupable<T extends Located>(order: Located, pending: readonly T[]): T[] {
  return pending.filter((other) => other.id !== order.id && isGroupable(other));
}

/** The other groupable orders within the near radius, in list order. */
export function nearOrders<T extends Located>(order: Located, pending: readonly T[]): T[] {
  return othersGroupable(order, pending).filter((other) => relation(order, other) === "near");
}

export interface Candidate<T> {
  order: T;
  metres: number;
}

/** The groupable orders that may be the same address though not at the same place, nearest first. */
export function sameAddressCandidates<T extends Located>(
  order: Located,
  pending: readonly T[],
): Candidate<T>[] {
  return othersGroupable(order, pending)
    .filter((other) => relation(order, other) === "sameAddress")
    .map((other) => ({ order: other, metres: orderDistance(order, other) ?? 0 }))
    .sort((a, b) => a.metres - b.metres);
}
