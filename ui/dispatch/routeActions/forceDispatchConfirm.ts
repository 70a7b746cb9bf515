import { createElement } from "react";
import type { ConfirmOptions } from "../../frame/confirm/confirmOptions";
import {
  routeCollectionLines,
  summarizeRouteCollection,
  type RouteCollectionLine,
} from "../../orders/money/routeCollection";
import type { RouteEntry } from "../data/dashboardLists";
import { cancellationRequestLines } from "../pending/actions/routeBuildConfirm";
import { countDeliveryUnits } from "../records/deliveryUnits";
import { countNoun } from "../records/orderText";
import { ForceDispatchNotice } from "./ForceDispatchNotice";

export interface ForceDispatchNoticeContent {
  /** "Rafa: 2 entregas", or null for a route without orders. */
  courierLine: string | null;
  cancellationLines: string[];
  collectionLines: RouteCollectionLine[];
}

type DispatchedRoute = Pick<RouteEntry, "courierName" | "orders">;

export function forceDispatchNoticeContent(route: DispatchedRoute): ForceDispatchNoticeContent {
  const units = countDeliveryUnits(route.orders);
  return {
    courierLine:
      route.orders.length === 0
        ? null
        : `${route.courierName}: ${countNoun(units, "entrega", "entregas")}`,
    cancellationLines: cancellationRequestLines(route.orders),
    collectionLines: routeCollectionLines(summarizeRouteCollection(route.orders)),
  };
}

/** The question asked before the console dispatches a route the courier could not dispatch. */
export function forceDispatchConfirm(route: DispatchedRoute): ConfirmOptions {
  return {
    title: "Forçar despacho?",
    message: "Use somente se o motoboy não conseguir despachar a rota pelo app.",
    notice: createElement(ForceDispatchNotice, { content: forceDispatchNoticeContent(route) }),
    confirmLabel: "Forçar despacho",
    risk: "exceptional",
  };
}
