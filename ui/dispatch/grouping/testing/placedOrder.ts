// Pending orders placed a given number of metres north of a fixed point.
import { makeOrder } from "../../pending/testing/orderFixture";
import type { Order } from "../../records/types";

export const BASE_LATITUDE = -23.55;
export const BASE_LONGITUDE = -46.63;
const METRES_PER_DEGREE = (6_371_000 * Math.PI) / 180;

export function placedOrder(
  id: string,
  metresNorth: number | null,
  overrides: Partial<Order> = {},
): Order {
  return makeOrder({
    id,
    latitude: metresNorth === null ? null : BASE_LATITUDE + metresNorth / METRES_PER_DEGREE,
    longitude: metresNorth === null ? null : BASE_LONGITUDE,
    ...overrides,
  });
}
