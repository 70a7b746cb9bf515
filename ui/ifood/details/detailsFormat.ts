import type { RouteStatus } from "../../dispatch/records/types";
import type { IfoodOrderView } from "../orders/ifoodOrderView";

/** Said wherever customer data would be shown and is not. */
export const CUSTOMER_ERASED_TEXT = "Os dados do cliente são apagados 24 horas após o pedido.";

const pad = (value: number) => String(value).padStart(2, "0");

/** DD/MM, HH:MM in local time; null for a missing or unreadable timestamp. */
export function formatShortDateTime(iso: string | null | undefined): string | null {
  if (iso === null || iso === undefined || iso === "") return null;
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return null;
  return `${pad(date.getDate())}/${pad(date.getMonth() + 1)}, ${pad(date.getHours())}:${pad(date.getMinutes())}`;
}

export interface DocumentRow {
  label: "CPF" | "CNPJ" | "Documento";
  value: string | null;
}

/** A customer document as Brazilians write it: CPF and CNPJ grouped, anything else as it came. */
export function formatDocument(
  number: string | null | undefined,
  type: string | null | undefined,
): DocumentRow {
  if (number === null || number === undefined || number === "") {
    return { label: "Documento", value: null };
  }
  const digits = number.replace(/[.\-/\s]/g, "");
  if (/^\d{11}$/.test(digits)) {
    return {
      label: "CPF",
      value: `${digits.slice(0, 3)}.${digits.slice(3, 6)}.${digits.slice(6, 9)}-${digits.slice(9)}`,
    };
  }
  if (/^\d{14}$/.test(digits)) {
    return {
      label: "CNPJ",
      value: `${digits.slice(0, 2)}.${digits.slice(2, 5)}.${digits.slice(5, 8)}/${digits.slice(8, 12)}-${digits.slice(12)}`,
    };
  }
  if (type === null || type === undefined || type === "")
    return { label: "Documento", value: number };
  const kind = type === "idEstrangeiro" ? "estrangeiro" : type;
  return { label: "Documento", value: `${number} (${kind})` };
}

const PAYMENT_TYPE_LABELS: Record<string, string> = {
  ONLINE: "Pago online",
  OFFLINE: "Cobrar na entrega",
};

export function paymentTypeLabel(type: string | null): string | null {
  if (type === null) return null;
  return PAYMENT_TYPE_LABELS[type] ?? type;
}

const BENEFIT_TARGET_LABELS: Record<string, string> = {
  CART: "No carrinho",
  DELIVERY_FEE: "Na taxa de entrega",
  ITEM: "No item",
  PROGRESSIVE_DISCOUNT_ITEM: "Progressivo no item",
};

export function benefitTargetLabel(target: string | null): string {
  if (target === null || target === "") return "Desconto";
  return BENEFIT_TARGET_LABELS[target] ?? target;
}

/** The header's line about where the order stands. */
export function statusLine(order: Pick<IfoodOrderView, "status" | "ifoodConfirmedAt">): string {
  switch (order.status) {
    case "PENDING":
      return order.ifoodConfirmedAt === null ? "Novo — aguardando confirmação" : "Em preparo";
    case "ASSIGNED":
      return "Em preparo";
    case "DISPATCHED":
      return "Despachado";
    case "DELIVERED":
      return "Entregue";
    case "CANCELLED":
      return "Cancelado";
  }
}

const ROUTE_VALUES: Record<RouteStatus, string> = {
  PENDING: "Montada, sem motoboy",
  ASSIGNED: "Aguardando despacho",
  DISPATCHED: "Em rota",
  COMPLETED: "Concluída",
  CANCELLED: "Desfeita",
};

export function routeStatusValue(status: string | null): string | null {
  if (status === null) return null;
  return (ROUTE_VALUES as Record<string, string>)[status] ?? status;
}
