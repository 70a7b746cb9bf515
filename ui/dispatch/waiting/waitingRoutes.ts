// What the waiting-routes section derives from its routes.
import {
  routeCollectionChips,
  summarizeRouteCollection,
  type RouteCollectionChip,
} from "../../orders/money/routeCollection";
import type { RouteEntry } from "../data/dashboardLists";
import { routesUnitsTotal, routeUnitCount } from "../routes/routeUnits";

export interface WaitingHeader {
  units: number;
  /** "3 rotas" with more than one route, else null. */
  routesText: string | null;
}

export function waitingHeader(routes: readonly Pick<RouteEntry, "orders">[]): WaitingHeader {
  return {
    units: routesUnitsTotal(routes),
    routesText: routes.length > 1 ? `${routes.length} rotas` : null,
  };
}

export interface WaitingRow {
  id: string;
  courierName: string;
  units: number;
  chips: RouteCollectionChip[];
}

// An unchanged route keeps its object across reloads (see keepUnchangedRoutes): its row, with
// the money summary behind the chips, is worked out once.
const rowOf = new WeakMap<RouteEntry, WaitingRow>();

/** The row of a route; the same object for the same route object. */
export function waitingRow(route: RouteEntry): WaitingRow {
  let row = rowOf.get(route);
  if (row === undefined) {
    row = {
      id: route.id,
      courierName: route.courierName,
      units: routeUnitCount(route.orders),
      chips: routeCollectionChips(summarizeRouteCollection(route.orders)),
    };
    rowOf.set(route, row);
  }
  return row;
}

/** Clicking a row opens it (closing any other) or closes it when it was the open one. */
export function toggleOpenRoute(open: string | null, routeId: string): string | null {
  return open === routeId ? null : routeId;
}

/** The open route, if it is still waiting (a reload may have taken it away). */
export function openWaitingRoute(
  routes: readonly RouteEntry[],
  openId: string | null,
): RouteEntry | null {
  return routes.find((route) => route.id === openId) ?? null;
}
