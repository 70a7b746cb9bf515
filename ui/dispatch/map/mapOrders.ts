import type { Order } from "../records/types";

/** What the map knows of an order waiting in the pending list. */
export interface MapOrder {
  id: string;
  displayId: string | null;
  streetName: string;
  streetNumber: string;
  latitude: number | null;
  longitude: number | null;
  /** The position was derived from the address text, not picked on a map or sent by iFood. */
  approximate: boolean;
  /** In the selection for the next route. */
  selected: boolean;
  /** Carried for the dashboard's sake; the map does not show it. */
  neighborhood: string;
}

type PendingOrder = Pick<
  Order,
  | "id"
  | "displayId"
  | "status"
  | "streetName"
  | "streetNumber"
  | "latitude"
  | "longitude"
  | "coordinateSource"
  | "neighborhood"
>;

/** The pending orders the map shows: every one except the cancelled, with its selected flag. */
export function mapOrders(
  pendingOrders: readonly PendingOrder[],
  selectedIds: Iterable<string>,
): MapOrder[] {
  const selected = new Set(selectedIds);
  return pendingOrders
    .filter((order) => order.status !== "CANCELLED")
    .map((order) => ({
      id: order.id,
      displayId: order.displayId,
      streetName: order.streetName,
      streetNumber: order.streetNumber,
      latitude: order.latitude,
      longitude: order.longitude,
      approximate: order.coordinateSource === "GEOCODED",
      selected: selected.has(order.id),
      neighborhood: order.neighborhood,
    }));
}
