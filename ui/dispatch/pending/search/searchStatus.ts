// The bar under the panel's header while a search is active.
import { countDeliveryUnits } from "../../records/deliveryUnits";
import { countNoun } from "../../records/orderText";
import type { Order } from "../../records/types";

export interface SearchStatus {
  /** "Mostrando 2 de 5 entregas". */
  showing: string;
  hiddenSelected: string | null;
  newOutside: string | null;
  /** New orders arrived outside the search: the bar takes the warning colour. */
  warning: boolean;
}

interface SearchStatusInput {
  listOrders: readonly Order[];
  visible: readonly Order[];
  /** Selected order ids of the current mode. */
  selectedIds: readonly string[];
  /** Ids that were on the dashboard when the search began. */
  snapshot: ReadonlySet<string>;
}

export function searchStatus({
  listOrders,
  visible,
  selectedIds,
  snapshot,
}: SearchStatusInput): SearchStatus {
  const visibleIds = new Set(visible.map((order) => order.id));
  const selected = new Set(selectedIds);
  const hiddenSelectedUnits = countDeliveryUnits(
    listOrders.filter((order) => selected.has(order.id) && !visibleIds.has(order.id)),
  );
  const newOutside = listOrders.filter(
    (order) => order.status !== "CANCELLED" && !snapshot.has(order.id) && !visibleIds.has(order.id),
  ).length;
  return {
    showing: `Mostrando ${countDeliveryUnits(visible)} de ${countNoun(
      countDeliveryUnits(listOrders),
      "entrega",
      "entregas",
    )}`,
    hiddenSelected:
      hiddenSelectedUnits === 0
        ? null
        : hiddenSelectedUnits === 1
          ? "1 selecionado escondido pela busca."
          : `${hiddenSelectedUnits} selecionados escondidos pela busca.`,
    newOutside:
      newOutside === 0
        ? null
        : newOutside === 1
          ? "1 pedido novo fora da busca."
          : `${newOutside} pedidos novos fora da busca.`,
    warning: newOutside > 0,
  };
}

/**
 * The ids on the dashboard when the search began: taken when a search becomes active with the data
 * ready, kept while both hold, dropped when either stops.
 */
export function nextSearchSnapshot(
  previous: ReadonlySet<string> | null,
  searching: boolean,
  ready: boolean,
  dashboardIds: () => Iterable<string>,
): ReadonlySet<string> | null {
  if (!searching || !ready) return null;
  return previous ?? new Set(dashboardIds());
}
