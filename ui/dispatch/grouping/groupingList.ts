// The pending list while grouping: the anchor, then what may be the same place, then the rest.
import { visibleOrders, type SearchQuery } from "../pending/search/searchText";
import { sortPendingOrders, type PendingSortKey } from "../pending/sort/pendingSort";
import type { Order } from "../records/types";
import { isCandidate, type Grouping } from "./groupingState";
import { relation } from "./relation";

export interface GroupingList {
  /** The anchor, its near orders, then its same-address candidates. */
  leading: Order[];
  /** The other candidates, under the heading "Outros endereços". */
  others: Order[];
}

/** The anchor and every candidate, in list order: what the grouping list is made of. */
export function groupingOrders(grouping: Grouping, pending: readonly Order[]): Order[] {
  return pending.filter(
    (order) => order.id === grouping.anchorId || isCandidate(grouping.anchorId, order),
  );
}

/** The search applies, but the anchor always stays; each band is sorted by the panel's key. */
export function groupingList(
  grouping: Grouping,
  pending: readonly Order[],
  sortKey: PendingSortKey,
  query: SearchQuery | null,
): GroupingList {
  const anchor = pending.find((order) => order.id === grouping.anchorId);
  if (anchor === undefined) return { leading: [], others: [] };
  const shown = visibleOrders(groupingOrders(grouping, pending), query, anchor.id).filter(
    (order) => order.id !== anchor.id,
  );
  const bands = { near: [] as Order[], sameAddress: [] as Order[], others: [] as Order[] };
  for (const order of shown) {
    const kind = relation(anchor, order);
    bands[kind ?? "others"].push(order);
  }
  const sorted = (band: Order[]) => sortPendingOrders(band, sortKey, pending);
  return {
    leading: [anchor, ...sorted(bands.near), ...sorted(bands.sameAddress)],
    others: sorted(bands.others),
  };
}
