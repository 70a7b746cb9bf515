import type { Order, RouteStatus } from "./types";

/** A route as the order search sees it (cancelled routes are never listed). */
export interface SearchRoute {
  id: string;
  status: RouteStatus;
  courierName: string | null;
  orderIds: string[];
  /** Dispatched routes: the stop number of each order whose unit has one. */
  stopNumbers: Record<string, number>;
}

type Located = Pick<
  Order,
  "id" | "source" | "status" | "ifoodConfirmedAt" | "fulfillment" | "cancelledFromMotoboyId"
>;

function stopText(stop: number): string {
  return stop === 1 ? "próxima entrega" : `${stop}ª entrega`;
}

/**
 * Where an order is, in one line: from the order, the non-cancelled route holding it (or null)
 * and the name of the courier it was cancelled from (or null).
 */
export function orderLocationLabel(
  order: Located,
  route: SearchRoute | null,
  cancelledFromName: string | null,
): string {
  const courier = route?.courierName ?? cancelledFromName;
  const withCourier = courier ? ` com ${courier}` : "";
  if (order.source === "IFOOD" && order.status === "PENDING" && order.ifoodConfirmedAt === null) {
    return "Aguardando confirmação no Gestor";
  }
  if (order.fulfillment === "PICKUP") return "Retirada, em Pedidos iFood";
  if (order.fulfillment === "IFOOD_DELIVERY") return "Entrega pelo iFood, em Pedidos iFood";
  if (order.status === "CANCELLED") {
    return order.cancelledFromMotoboyId !== null ? `Cancelado em rota${withCourier}` : "Cancelado";
  }
  if (order.status === "DELIVERED") return courier ? `Entregue por ${courier}` : "Entregue";
  if (order.status === "DISPATCHED") {
    const stop = route?.stopNumbers[order.id];
    return `Em rota${withCourier}${stop === undefined ? "" : ` · ${stopText(stop)}`}`;
  }
  if (route && (route.status === "PENDING" || route.status === "ASSIGNED")) {
    return courier ? `Aguardando despacho com ${courier}` : "Aguardando despacho, sem motoboy";
  }
  return "Nos Pendentes";
}

/** What the order search reads: every order of the shift and where each one is. */
export interface SearchData {
  orders: Order[];
  routes: SearchRoute[];
  /** Order id → name of the courier it was cancelled from, when the roster knows him. */
  cancelledCourierNames: Record<string, string>;
}

/** The location line of an order found by the search. */
export function searchLocationLabel(order: Located, search: SearchData): string {
  const route = search.routes.find((candidate) => candidate.orderIds.includes(order.id)) ?? null;
  return orderLocationLabel(order, route, search.cancelledCourierNames[order.id] ?? null);
}
