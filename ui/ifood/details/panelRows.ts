// The details panel's sections built from the page's own data (no request).
import { addressLine } from "../../dispatch/records/orderText";
import { fulfillmentLabel } from "../../dispatch/records/labels";
import type { IfoodOrderView } from "../orders/ifoodOrderView";
import { formatShortDateTime, routeStatusValue } from "./detailsFormat";

export interface PanelRow {
  label: string;
  value: string;
  mono?: boolean;
}

type Candidate = { label: string; value: string | null | undefined; mono?: boolean };

/** Rows whose value is missing or empty are left out. */
export function keptRows(candidates: readonly Candidate[]): PanelRow[] {
  return candidates.flatMap(({ label, value, mono }): PanelRow[] =>
    value === null || value === undefined || value.trim() === ""
      ? []
      : [{ label, value, ...(mono === true ? { mono } : {}) }],
  );
}

export function headerTitle(order: Pick<IfoodOrderView, "displayId">): string {
  return order.displayId !== null && order.displayId.trim() !== ""
    ? `#${order.displayId}`
    : "Pedido";
}

/** "Atendimento", only for orders the store does not deliver itself. */
export function fulfillmentRows(order: Pick<IfoodOrderView, "fulfillment">): PanelRow[] | null {
  if (order.fulfillment === "OWN_DELIVERY") return null;
  return [{ label: "Tipo", value: fulfillmentLabel(order.fulfillment) }];
}

export function addressRows(order: IfoodOrderView): PanelRow[] {
  return keptRows([
    { label: "Rua", value: addressLine(order) },
    { label: "Bairro", value: order.neighborhood },
    { label: "CEP", value: order.postalCode, mono: true },
    { label: "Complemento", value: order.complement },
    { label: "Referência", value: order.reference },
  ]);
}

/** Null when the customer data is gone (both name and phone are null). */
export function customerRows(order: IfoodOrderView): PanelRow[] | null {
  if (order.customerName === null && order.customerPhone === null) return null;
  return keptRows([
    { label: "Nome", value: order.customerName },
    { label: "Telefone", value: order.customerPhone, mono: true },
  ]);
}

function deliveredValue(order: IfoodOrderView): string | null {
  if (order.deliveredAt !== null) return formatShortDateTime(order.deliveredAt);
  if (order.status === "DELIVERED" && order.completedAt !== null) {
    const end = formatShortDateTime(order.completedAt);
    return end === null ? null : `${end} (fim da rota)`;
  }
  return null;
}

export function timeRows(order: IfoodOrderView): PanelRow[] {
  return keptRows([
    { label: "Feito no iFood", value: formatShortDateTime(order.orderPlacedAt) },
    { label: "Recebido aqui", value: formatShortDateTime(order.createdAt) },
    { label: "Prazo", value: formatShortDateTime(order.deliveryDueAt) },
    { label: "Agendado para", value: formatShortDateTime(order.scheduledDeliveryAt) },
    { label: "Pronto avisado", value: formatShortDateTime(order.ifoodReadyAt) },
    { label: "Despachado", value: formatShortDateTime(order.dispatchedAt) },
    { label: "Entregue", value: deliveredValue(order) },
  ]);
}

/** "Rota e motoboy", only when a route or a courier is known. */
export function routeRows(order: IfoodOrderView): PanelRow[] | null {
  if (order.motoboyName === null && order.routeStatus === null) return null;
  return keptRows([
    { label: "Motoboy", value: order.motoboyName },
    { label: "Rota", value: routeStatusValue(order.routeStatus) },
  ]);
}

export function historyRows(order: IfoodOrderView): PanelRow[] {
  const rows: Candidate[] = [
    { label: "Exige código de entrega", value: order.requiresCode ? "Sim" : "Não" },
    {
      label: "Confirmado no iFood",
      value: formatShortDateTime(order.ifoodConfirmedAt) ?? "Ainda não confirmado",
    },
  ];
  if (order.requiresCode || order.deliveryCodeVerifiedAt !== null) {
    rows.push({
      label: "Código verificado",
      value: formatShortDateTime(order.deliveryCodeVerifiedAt) ?? "Ainda não verificado",
    });
  }
  rows.push({
    label: "Cancelamento solicitado",
    value: formatShortDateTime(order.cancellationRequestedAt),
  });
  return keptRows(rows);
}

export type PanelFooter = { kind: "button"; disabled: boolean } | { kind: "text"; text: string };

/** The cancellation entry, or why there is none. */
export function panelFooter(
  order: Pick<IfoodOrderView, "status" | "cancellationRequestedAt" | "openDispute">,
  connected: boolean,
): PanelFooter {
  if (order.status === "CANCELLED") return { kind: "text", text: "Pedido cancelado pelo iFood." };
  if (order.openDispute) {
    return { kind: "text", text: "Negociação aberta. Responda pelo Gestor de Pedidos." };
  }
  if (order.cancellationRequestedAt !== null) {
    return { kind: "text", text: "Cancelamento já solicitado — aguardando o iFood." };
  }
  return { kind: "button", disabled: !connected };
}
