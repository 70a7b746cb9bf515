import { normalizeOrder } from "./normalizeOrder";
import type { Order } from "./types";

/** A normalised pending manual order for tests, with the fields a case cares about replaced. */
export function makeOrder(overrides: Partial<Order> & { id: string }): Order {
  const base = normalizeOrder({
    id: overrides.id,
    displayId: null,
    source: "MANUAL",
    status: "PENDING",
    streetName: "Rua Quatro de Março",
    streetNumber: "10",
    neighborhood: "Centro",
    createdAt: "2026-03-10T15:00:00.000Z",
  });
  return { ...base, ...overrides };
}
