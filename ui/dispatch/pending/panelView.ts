// What the pending panel shows, derived from the lists and the panel's own state.
import type { DashboardLists } from "../data/dashboardLists";
import { groupingList, groupingOrders, type GroupingList } from "../grouping/groupingList";
import type { GroupingState } from "../grouping/groupingState";
import { countDeliveryUnits } from "../records/deliveryUnits";
import { searchLocationLabel } from "../records/orderLocation";
import { buildPendingCards, pendingCount, type PendingCard } from "./list/pendingCards";
import {
  buildSearchResults,
  highlightedOrderId,
  type SearchableHeldOrder,
} from "./search/searchResults";
import { searchStatus } from "./search/searchStatus";
import { visibleOrders, type SearchQuery } from "./search/searchText";
import { sortPendingOrders, type PendingSortKey } from "./sort/pendingSort";

export interface PanelViewInput {
  lists: DashboardLists;
  ready: boolean;
  sortKey: PendingSortKey;
  query: SearchQuery | null;
  grouping: GroupingState;
  /** The assign selection. */
  selection: readonly string[];
  snapshot: ReadonlySet<string> | null;
  heldOrders: readonly SearchableHeldOrder[];
  pickedId: string | null;
}

export interface PanelView {
  /** Normal mode's cards (empty while grouping). */
  cards: PendingCard[];
  /** Grouping mode's bands, or null in normal mode. */
  bands: GroupingList | null;
  results: ReturnType<typeof buildSearchResults> | null;
  highlighted: string | null;
  selectedUnits: number;
  count: ReturnType<typeof pendingCount>;
  /** The search status bar, or null when it is not shown. */
  status: ReturnType<typeof searchStatus> | null;
}

export function panelView(input: PanelViewInput): PanelView {
  const { lists, query, grouping } = input;
  const pending = lists.pendingOrders;

  // Each mode has its own list and its own selection; the search and its bar apply to both.
  const listOrders = grouping === null ? pending : groupingOrders(grouping, pending);
  const bands = grouping === null ? null : groupingList(grouping, pending, input.sortKey, query);
  const visible =
    bands === null ? visibleOrders(pending, query) : [...bands.leading, ...bands.others];
  const cards =
    bands === null ? buildPendingCards(sortPendingOrders(visible, input.sortKey, pending)) : [];
  const modeSelection = grouping === null ? input.selection : grouping.ids;

  const results =
    query === null
      ? null
      : buildSearchResults(query, lists.search.orders, input.heldOrders, (order) =>
          searchLocationLabel(order, lists.search),
        );
  const selected = new Set(input.selection);
  return {
    cards,
    bands,
    results,
    highlighted: results === null ? null : highlightedOrderId(results, input.pickedId),
    selectedUnits: countDeliveryUnits(pending.filter((order) => selected.has(order.id))),
    count: pendingCount(pending),
    status:
      query !== null && input.ready && listOrders.length > 0
        ? searchStatus({
            listOrders,
            visible,
            selectedIds: modeSelection,
            snapshot: input.snapshot ?? new Set(),
          })
        : null,
  };
}
