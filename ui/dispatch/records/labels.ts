import { normalizeProblemReason } from "./normalizeOrder";
import type { Fulfillment, OrderStatus, RouteStatus } from "./types";

const ORDER_STATUS_LABELS: Record<OrderStatus, string> = {
  PENDING: "Em preparo",
  ASSIGNED: "Em preparo",
  DISPATCHED: "Despachado",
  DELIVERED: "Entregue",
  CANCELLED: "Cancelado",
};

const ROUTE_STATUS_LABELS: Record<RouteStatus, string> = {
  PENDING: "Montada, sem motoboy",
  ASSIGNED: "Aguardando despacho",
  DISPATCHED: "Em rota",
  COMPLETED: "Concluída",
  CANCELLED: "Desfeita",
};

const FULFILLMENT_LABELS: Record<Fulfillment, string> = {
  OWN_DELIVERY: "Entrega própria",
  PICKUP: "Retirada",
  IFOOD_DELIVERY: "Entrega pelo iFood",
};

const PROBLEM_REASON_LABELS = {
  CUSTOMER_NOT_FOUND: "Cliente não encontrado",
  PAYMENT: "Problema com o pagamento",
  DELIVERY_CODE: "Cliente não sabe o código",
  OTHER: "Outro",
} as const;

/** Short status label, used wherever an order's status is shown by itself. */
export function orderStatusLabel(status: OrderStatus): string {
  return ORDER_STATUS_LABELS[status];
}

export function routeStatusLabel(status: RouteStatus): string {
  return ROUTE_STATUS_LABELS[status];
}

export function fulfillmentLabel(fulfillment: Fulfillment): string {
  return FULFILLMENT_LABELS[fulfillment];
}

/** Any code outside the known reasons (or none) reads as "Outro". */
export function problemReasonLabel(reason: unknown): string {
  return PROBLEM_REASON_LABELS[normalizeProblemReason(reason)];
}
