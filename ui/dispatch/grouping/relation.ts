// Which pending orders may be going to the same place as a given one.
import type { Order } from "../records/types";
import { distanceMetres, EARTH_RADIUS_M } from "./distance";
import { isGroupable, pointOf } from "./groupable";
import { numberKey } from "./numberKey";
import { streetKey } from "./streetKey";

/** Two orders this close are at the same place. */
export const NEAR_RADIUS_M = 20;
/** Beyond this, two orders are never taken for the same address. */
export const SAME_ADDRESS_RADIUS_M = 120;
// Metres along a meridian per degree of latitude, on the same sphere as the distance.
const METRES_PER_DEGREE = (EARTH_RADIUS_M * Math.PI) / 180;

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

interface AddressKeys {
  street: string;
  number: string | null;
}

// Every card compares its order with every other one; the keys of an order (the same object
// until it changes) are worked out once.
const keysOfOrder = new WeakMap<Located, AddressKeys>();

function addressKeys(order: Located): AddressKeys {
  let keys = keysOfOrder.get(order);
  if (keys === undefined) {
    keys = { street: streetKey(order.streetName), number: numberKey(order.streetNumber) };
    keysOfOrder.set(order, keys);
  }
  return keys;
}

function sameStreetAndNumber(a: Located, b: Located): boolean {
  const first = addressKeys(a);
  const second = addressKeys(b);
  return (
    first.number !== null &&
    first.number === second.number &&
    first.street !== "" &&
    first.street === second.street
  );
}

/** The relation of two orders `distance` metres apart. */
function relationAt(order: Located, other: Located, distance: number): Relation {
  if (distance <= NEAR_RADIUS_M) return "near";
  if (distance > SAME_ADDRESS_RADIUS_M) return null;
  return sameStreetAndNumber(order, other) ? "sameAddress" : null;
}

/** How `other` (groupable) stands to `order`: at the same place, maybe the same address, or neither. */
export function relation(order: Located, other: Located): Relation {
  const distance = orderDistance(order, other);
  return distance === null ? null : relationAt(order, other, distance);
}

export interface Related<T> {
  order: T;
  relation: "near" | "sameAddress";
  metres: number;
}

// A hair wider than the radius, so rounding never drops an order right at its edge.
const LATITUDE_SPAN_DEG = (SAME_ADDRESS_RADIUS_M * 1.001) / METRES_PER_DEGREE;

function firstAtOrAbove(latitudes: readonly number[], latitude: number): number {
  let low = 0;
  let high = latitudes.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if ((latitudes[middle] ?? 0) < latitude) low = middle + 1;
    else high = middle;
  }
  return low;
}

/**
 * Prepares the groupable orders of a list so that, for any order, those near it or maybe at its
 * address are found among the few within the same-address radius in latitude (the great-circle
 * distance is never shorter than the latitude difference), not by measuring the whole list.
 * The finder answers in list order.
 */
export function relatedFinder<T extends Located>(
  pending: readonly T[],
): (order: Located) => Related<T>[] {
  const entries = pending
    .flatMap((order, index) => {
      const point = pointOf(order);
      return point !== null && isGroupable(order) ? [{ order, point, index }] : [];
    })
    .sort((a, b) => a.point.latitude - b.point.latitude);
  const latitudes = entries.map((entry) => entry.point.latitude);
  return (order) => {
    const from = pointOf(order);
    if (from === null) return [];
    const found: (Related<T> & { index: number })[] = [];
    for (
      let at = firstAtOrAbove(latitudes, from.latitude - LATITUDE_SPAN_DEG);
      at < entries.length && (latitudes[at] ?? Infinity) <= from.latitude + LATITUDE_SPAN_DEG;
      at += 1
    ) {
      const entry = entries[at];
      if (entry === undefined || entry.order.id === order.id) continue;
      const metres = distanceMetres(from, entry.point);
      const kind = relationAt(order, entry.order, metres);
      if (kind !== null)
        found.push({ order: entry.order, relation: kind, metres, index: entry.index });
    }
    return found
      .sort((a, b) => a.index - b.index)
      .map(({ order: other, relation: kind, metres }) => ({
        order: other,
        relation: kind,
        metres,
      }));
  };
}

/** Each other groupable order that is near `order` or may be its address, in list order. */
export function relatedOrders<T extends Located>(
  order: Located,
  pending: readonly T[],
): Related<T>[] {
  return relatedFinder(pending)(order);
}

/** The other groupable orders within the near radius, in list order. */
export function nearOrders<T extends Located>(order: Located, pending: readonly T[]): T[] {
  return relatedOrders(order, pending)
    .filter((related) => related.relation === "near")
    .map((related) => related.order);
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
  return sameAddressOf(relatedOrders(order, pending));
}

/** The same-address candidates among related orders, nearest first. */
export function sameAddressOf<T>(related: readonly Related<T>[]): Candidate<T>[] {
  return related
    .filter((entry) => entry.relation === "sameAddress")
    .map(({ order, metres }) => ({ order, metres }))
    .sort((a, b) => a.metres - b.metres);
}
