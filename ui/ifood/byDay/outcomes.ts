import { countNoun } from "../../dispatch/records/orderText";
import type { DayOrder, FulfillmentKind, IfoodDaySummary, Outcome } from "./daySummary";

export type OutcomeTone = "success" | "warning" | "danger" | "muted" | "info";

export interface OutcomeInfo {
  key: Outcome;
  tile: string;
  badge: string;
  tone: OutcomeTone;
  /** The others show only above zero. */
  alwaysShown: boolean;
}

/** In display order. */
export const OUTCOMES: readonly OutcomeInfo[] = [
  { key: "DELIVERED", tile: "Entregues", badge: "Entregue", tone: "success", alwaysShown: true },
  {
    key: "DISPATCHED_BY_GESTOR",
    tile: "Despachados pelo Gestor",
    badge: "Despachado pelo Gestor",
    tone: "warning",
    alwaysShown: true,
  },
  { key: "CANCELLED", tile: "Cancelados", badge: "Cancelado", tone: "danger", alwaysShown: true },
  {
    key: "EXPIRED",
    tile: "Expirados na espera",
    badge: "Expirado na espera",
    tone: "muted",
    alwaysShown: true,
  },
  { key: "OPEN", tile: "Em aberto", badge: "Em aberto", tone: "info", alwaysShown: true },
  { key: "DISCARDED", tile: "Descartados", badge: "Descartado", tone: "muted", alwaysShown: false },
  {
    key: "CONCLUDED_IN_IFOOD",
    tile: "Concluídos no iFood",
    badge: "Concluído no iFood",
    tone: "success",
    alwaysShown: false,
  },
  {
    key: "PICKED_UP",
    tile: "Retirados pelo cliente",
    badge: "Retirado pelo cliente",
    tone: "success",
    alwaysShown: false,
  },
];

export const FULFILLMENTS: readonly { key: FulfillmentKind; label: string }[] = [
  { key: "OWN_DELIVERY", label: "Entrega própria" },
  { key: "PICKUP", label: "Retirada" },
  { key: "IFOOD_DELIVERY", label: "Entrega pelo iFood" },
];

export function outcomeInfo(key: Outcome): OutcomeInfo {
  return OUTCOMES.find((outcome) => outcome.key === key) ?? (OUTCOMES[0] as OutcomeInfo);
}

export function fulfillmentLabel(key: FulfillmentKind): string {
  return FULFILLMENTS.find((kind) => kind.key === key)?.label ?? "";
}

/** The outcome tiles of the details: the five always there, the others above zero. */
export function visibleOutcomes(summary: IfoodDaySummary): OutcomeInfo[] {
  return OUTCOMES.filter((outcome) => outcome.alwaysShown || summary.byOutcome[outcome.key] > 0);
}

/** Everything that reached the customer, whoever carried it. */
export function deliveredTotal({ byOutcome }: IfoodDaySummary): number {
  return (
    byOutcome.DELIVERED +
    byOutcome.DISPATCHED_BY_GESTOR +
    byOutcome.PICKED_UP +
    byOutcome.CONCLUDED_IN_IFOOD
  );
}

/** Orders received with the shift closed that nobody dispatched. */
export function notDispatched(orders: readonly DayOrder[]): DayOrder[] {
  return orders.filter((order) => order.outcome === "EXPIRED" || order.outcome === "DISCARDED");
}

function hasNumber(order: Pick<DayOrder, "displayId">): boolean {
  return order.displayId !== null && order.displayId.trim() !== "";
}

/** "#12", or "pedido sem número" inside a sentence. */
function sentenceReference(order: Pick<DayOrder, "displayId">): string {
  return hasNumber(order) ? `#${order.displayId ?? ""}` : "pedido sem número";
}

/** "#12", or "Pedido sem número" in a table. */
export function orderReference(order: Pick<DayOrder, "displayId">): string {
  return hasNumber(order) ? `#${order.displayId ?? ""}` : "Pedido sem número";
}

/** "#12, #15 e pedido sem número". */
function joinReferences(references: readonly string[]): string {
  if (references.length <= 1) return references.join("");
  return `${references.slice(0, -1).join(", ")} e ${references.at(-1) ?? ""}`;
}

/** "3 pedidos recebidos com o turno fechado não foram despachados: #12, #15 e pedido sem número." */
export function notDispatchedSentence(orders: readonly DayOrder[]): string | null {
  if (orders.length === 0) return null;
  const lead =
    orders.length === 1
      ? "1 pedido recebido com o turno fechado não foi despachado"
      : `${String(orders.length)} pedidos recebidos com o turno fechado não foram despachados`;
  return `${lead}: ${joinReferences(orders.map(sentenceReference))}.`;
}

/** "1 pedido na ordem de chegada ao sistema." */
export function ordersFooter(count: number): string {
  return `${countNoun(count, "pedido", "pedidos")} na ordem de chegada ao sistema.`;
}

export const NO_STORE_TEXT = "Loja não informada";
