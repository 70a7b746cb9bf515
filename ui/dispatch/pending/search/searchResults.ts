// The result list under the search box: the shift's orders, then held orders not yet listed.
import { phoneDisplayText } from "../../../settings/contact/phone";
import type { Order } from "../../records/types";
import { matchesSearch, normalizeSearchText, type SearchQuery } from "./searchText";

export const MAX_SHOWN_RESULTS = 6;
export const NO_RESULT_TEXT = "Nenhum pedido encontrado.";

/** A held iFood order as the search reads it; it carries no customer of its own. */
export interface SearchableHeldOrder {
  id: string;
  displayId: string | null;
  reason: "NO_SHIFT" | "SCHEDULED";
  streetName?: string;
  streetNumber?: string;
  customerName?: string | null;
  customerPhone?: string | null;
}

export interface SearchResult {
  kind: "order" | "held";
  id: string;
  displayId: string;
  /** Where the order is now. */
  where: string;
  /** Name and phone, or null when neither exists. */
  customer: string | null;
}

function customerLine(item: {
  customerName?: string | null;
  customerPhone?: string | null;
}): string | null {
  const parts = [item.customerName?.trim() ?? "", phoneDisplayText(item.customerPhone) ?? ""];
  const line = parts.filter((part) => part !== "").join(" · ");
  return line === "" ? null : line;
}

function heldWhere(reason: SearchableHeldOrder["reason"]): string {
  return reason === "SCHEDULED" ? "Agendado, aguardando o horário" : "Recebido com o turno fechado";
}

/**
 * Every result of a search, exact number matches first (the rest keep their order). `locate`
 * gives a shift order's one-line location.
 */
export function buildSearchResults(
  query: SearchQuery,
  shiftOrders: readonly Order[],
  heldOrders: readonly SearchableHeldOrder[],
  locate: (order: Order) => string,
): SearchResult[] {
  const results: SearchResult[] = [];
  const listed = new Set<string>();
  for (const order of shiftOrders) {
    if (order.displayId === null || !matchesSearch(order, query)) continue;
    listed.add(order.displayId);
    results.push({
      kind: "order",
      id: order.id,
      displayId: order.displayId,
      where: locate(order),
      customer: customerLine(order),
    });
  }
  for (const held of heldOrders) {
    if (held.displayId === null || listed.has(held.displayId) || !matchesSearch(held, query)) {
      continue;
    }
    listed.add(held.displayId);
    results.push({
      kind: "held",
      id: held.id,
      displayId: held.displayId,
      where: heldWhere(held.reason),
      customer: customerLine(held),
    });
  }
  const exact = (result: SearchResult) => normalizeSearchText(result.displayId) === query.numberKey;
  return [...results.filter(exact), ...results.filter((result) => !exact(result))];
}

/** "Mais 3 resultados. Refine a busca." for the results beyond the shown ones. */
export function moreResultsText(hiddenCount: number): string {
  return `Mais ${hiddenCount} ${hiddenCount === 1 ? "resultado" : "resultados"}. Refine a busca.`;
}

/**
 * The order the panel points at: the picked result while it is still a result; otherwise the only
 * result when it is an order of the shift. Held orders are never in the panel.
 */
export function highlightedOrderId(
  results: readonly SearchResult[],
  pickedId: string | null,
): string | null {
  if (pickedId !== null && results.some((r) => r.kind === "order" && r.id === pickedId)) {
    return pickedId;
  }
  const only = results.length === 1 ? results[0] : undefined;
  return only?.kind === "order" ? only.id : null;
}
