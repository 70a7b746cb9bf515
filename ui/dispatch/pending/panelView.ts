// What the pending panel shows, derived from the lists and the panel's own state.
import type { DashboardLists } from "../data/dashboardLists";
import { groupingList, groupingOrders, type GroupingList } from "../grouping/groupingList";
import type { GroupingState } from "../grouping/groupingState";
import { countDeliveryUnits } from "../records/deliveryUnits";
import { searchLocationLabel } from "../records/orderLocation";
import type { Order } from "../records/types";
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

interface NormalList {
  /** The sort and the search the list was built for. */
  key: string;
  visible: Order[];
  cards: PendingCard[];
}

// The panel renders far more often than its list changes (a selection, a menu, the clock, and
// twice per reload when its hooks catch up with a new list), so the normal list is built once
// per pending list, sort and search. One entry per list: a new search text replaces it.
const normalListOf = new WeakMap<readonly Order[], NormalList>();
const countOf = new WeakMap<readonly Order[], ReturnType<typeof pendingCount>>();

function normalList(
  pending: readonly Order[],
  sortKey: PendingSortKey,
  query: SearchQuery | null,
): NormalList {
  const key = `${sortKey}\n${query === null ? "" : JSON.stringify(query)}`;
  const cached = normalListOf.get(pending);
  if (cached?.key === key) return cached;
  const visible = visibleOrders(pending, query);
  const built = {
    key,
    visible,
    cards: buildPendingCards(sortPendingOrders(visible, sortKey, pending)),
  };
  normalListOf.set(pending, built);
  return built;
}

function countOnce(pending: readonly Order[]): ReturnType<typeof pendingCount> {
  let count = countOf.get(pending);
  if (count === undefined) {
    count = pendingCount(pending);
    countOf.set(pending, count);
  }
  return count;
}

function selectedUnits(pending: readonly Order[], selection: readonly string[]): number {
  if (selection.length === 0) return 0;
  const selected = new Set(selection);
  return countDeliveryUnits(pending.filter((order) => selected.has(order.id)));
}

/**
 * What the panel shows. The arrays it gives back for an unchanged list are the same objects
 * as before and are not to be changed.
 */
export function panelView(input: PanelViewInput): PanelView {
  const { lists, query, grouping } = input;
  const pending = lists.pendingOrders;

  // Each mode has its own list and its own selection; the search and its bar apply to both.
  const listOrders = grouping === null ? pending : groupingOrders(grouping, pending);
  const bands = grouping === null ? null : groupingList(grouping, pending, input.sortKey, query);
  const normal = bands === null ? normalList(pending, input.sortKey, query) : null;
  const visible = normal?.visible ?? (bands === null ? [] : [...bands.leading, ...bands.others]);
  const cards = normal?.cards ?? [];
  const modeSelection = grouping === null ? input.selection : grouping.ids;

  const results =
    query === null
      ? null
      : buildSearchResults(query, lists.search.orders, input.heldOrders, (order) =>
          searchLocationLabel(order, lists.search),
        );
  return {
    cards,
    bands,
    results,
    highlighted: results === null ? null : highlightedOrderId(results, input.pickedId),
    selectedUnits: selectedUnits(pending, input.selection),
    count: countOnce(pending),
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
