/**
 * The left column of the open-shift console: the shift's pending delivery units as cards, with
 * search, sort, selection, the card actions and the footer that sends a selection out.
 *
 * Props, as the dashboard hands them over:
 * - `lists`, `dataStatus`, `onRetry()`, `reload()`, `connected`, `now` (10 s clock), `registry`
 *   (the page's ActionRegistry), `freeCouriers`, `roster`, `heldOrders`, `showFailureNotice(title,
 *   error)` — the page's state; the panel passes the notice an Error whose message is the final
 *   sentence, and relies on the notice reloading the data first.
 * - `shiftId`: the open shift, sent with a new route.
 * - `onOpenOrderEntry?()`: "+ Lançar pedido" is shown only when given.
 * - `gonePhotoIds?` / `onPhotoGone?(id)`: problem photos found deleted, when the page keeps them
 *   for its other screens; without them the panel keeps its own.
 * - `onHighlightChange?(orderId | null)`: the order the search points at, for the routes column.
 * - `selection`: the route selection (`useAssignSelection`), kept by the console for the map too.
 * - `takeover?`: another flow borrowing the list and footer (see `PanelTakeover`).
 * - `waitingSection?`: shown under the pending cards, only while the panel shows its own list.
 *
 * Grouping mode (started from a card) borrows the list and the footer until the group is sent,
 * cancelled, or its anchor leaves the list; a takeover ends it.
 */
import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";
import type { ActionRegistry } from "../../service/ActionRegistry";
import type { DashboardLists } from "../data/dashboardLists";
import type { DataStatus } from "../data/dashboardData";
import { isGroupable } from "../grouping/groupable";
import { PhotoViewer } from "../photos/PhotoViewer";
import { problemPhotoTarget, type PhotoViewerTarget } from "../photos/photoRequest";
import type { FreeMotoboy, Order, ShiftMotoboy } from "../records/types";
import { ROUTE_BUILD_KEY, usePendingActions } from "./actions/usePendingActions";
import { CancelOrderDialog } from "./cancel/CancelOrderDialog";
import { problemPhotoId, type CardMenuItem } from "./card/cardMenuItems";
import { useCardActions } from "./card/useCardActions";
import { PendingFooter } from "./footer/PendingFooter";
import { GroupingFooter } from "./grouping/GroupingFooter";
import { GroupingList } from "./grouping/GroupingList";
import { GROUP_KEY, useGroupActions } from "./grouping/useGroupActions";
import { useCardHints } from "./grouping/useCardHints";
import { useGroupingMode } from "./grouping/useGroupingMode";
import { CardList } from "./list/CardList";
import { dashboardOrderIds } from "./list/dashboardIds";
import { PendingListState } from "./list/PendingList";
import { PanelHeader } from "./PanelHeader";
import type { PanelTakeover } from "./panelTakeover";
import { panelView } from "./panelView";
import type { SearchableHeldOrder } from "./search/searchResults";
import { nextSearchSnapshot } from "./search/searchStatus";
import { SearchStatusBar } from "./search/SearchStatusBar";
import { matchesSearch, parseSearch } from "./search/searchText";
import { useHighlightFollow } from "./search/useHighlightFollow";
import type { AssignSelection } from "./selection/useAssignSelection";
import { readStoredSort, writeStoredSort, type PendingSortKey } from "./sort/pendingSort";
import "./pendingPanel.css";

export interface PendingPanelProps {
  lists: DashboardLists;
  dataStatus: DataStatus;
  onRetry: () => void;
  reload: () => Promise<void>;
  connected: boolean;
  now: number;
  registry: ActionRegistry;
  freeCouriers: FreeMotoboy[];
  roster: ShiftMotoboy[];
  heldOrders: readonly SearchableHeldOrder[];
  showFailureNotice: (title: string, error: unknown) => Promise<void> | void;
  shiftId: string;
  onOpenOrderEntry?: () => void;
  gonePhotoIds?: ReadonlySet<string>;
  onPhotoGone?: (id: string) => void;
  onHighlightChange?: (orderId: string | null) => void;
  selection: AssignSelection;
  takeover?: PanelTakeover | null;
  waitingSection?: ReactNode;
}

const deviceStorage = () => window.localStorage;

export function PendingPanel(props: PendingPanelProps) {
  const { lists, dataStatus, connected, registry } = props;
  const pending = lists.pendingOrders;
  const ready = dataStatus === "ready";

  const [sort, setSort] = useState(() => readStoredSort(deviceStorage));
  const [searchText, setSearchText] = useState("");
  const [pickedId, setPickedId] = useState<string | null>(null);
  const { state: assign, dispatch: dispatchAssign } = props.selection;
  const takeover = props.takeover ?? null;
  const [openMenuId, setOpenMenuId] = useState<string | null>(null);
  const [cancelTarget, setCancelTarget] = useState<Order | null>(null);
  const [photo, setPhoto] = useState<PhotoViewerTarget | null>(null);
  const [ownGonePhotos, setOwnGonePhotos] = useState<ReadonlySet<string>>(() => new Set());
  const gonePhotos = props.gonePhotoIds ?? ownGonePhotos;

  const query = parseSearch(searchText);
  const [snapshot, setSnapshot] = useState<ReadonlySet<string> | null>(null);
  const nextSnapshot = nextSearchSnapshot(snapshot, query !== null, ready, () =>
    dashboardOrderIds(lists),
  );
  if (nextSnapshot !== snapshot) setSnapshot(nextSnapshot);

  const { grouping, start, toggle, end, latest } = useGroupingMode(pending, takeover !== null);
  const hints = useCardHints(pending);
  const view = panelView({
    lists,
    ready,
    sortKey: sort.key,
    query,
    grouping,
    selection: assign.selection,
    snapshot,
    heldOrders: props.heldOrders,
    pickedId,
  });
  const { cards, highlighted, status } = view;

  const listRef = useRef<HTMLDivElement>(null);
  useHighlightFollow(highlighted, listRef, props.onHighlightChange);

  const actions = usePendingActions({
    registry,
    reload: props.reload,
    showFailureNotice: props.showFailureNotice,
    shiftId: props.shiftId,
  });
  const groupActions = useGroupActions({
    registry,
    reload: props.reload,
    showFailureNotice: props.showFailureNotice,
  });

  // Grouping starts afresh: the route selection and any open menu are dropped.
  const startGrouping = (order: Order) => {
    if (!isGroupable(order)) return;
    setOpenMenuId(null);
    dispatchAssign({ type: "clear" });
    start(order.id);
  };

  const confirmGroup = () => {
    if (grouping !== null) void groupActions.group(grouping, pending, latest, end);
  };

  const latestSelection = useRef({ selection: assign.selection, pending });
  useEffect(() => {
    latestSelection.current = { selection: assign.selection, pending };
  });
  const selectedOrders = useCallback(() => {
    const { selection, pending: current } = latestSelection.current;
    const byId = new Map(current.map((order) => [order.id, order]));
    return selection.flatMap((id) => byId.get(id) ?? []);
  }, []);

  const chooseCourier = async (courier: FreeMotoboy) => {
    if (await actions.buildRoute(courier, selectedOrders)) dispatchAssign({ type: "clear" });
  };

  const chooseMenuItem = (order: Order, item: CardMenuItem) => {
    setOpenMenuId(null);
    if (item === "pickedUp") void actions.markPickedUp(order.id);
    if (item === "group") startGrouping(order);
    if (item === "cancel") setCancelTarget(order);
    const problemId = problemPhotoId(order, gonePhotos);
    if (item === "problemPhoto" && problemId !== null) {
      setPhoto(problemPhotoTarget(problemId, order.displayId));
    }
  };

  const photoGone = (id: string) => {
    if (props.onPhotoGone) props.onPhotoGone(id);
    else setOwnGonePhotos((gone) => new Set([...gone, id]));
  };

  const pickSort = (key: PendingSortKey) => {
    writeStoredSort(deviceStorage, key);
    setSort({ key, marked: key });
  };

  const clearSearch = () => {
    setSearchText("");
    setPickedId(null);
  };

  const togglePicker = useCallback(() => {
    dispatchAssign({ type: "togglePicker" });
  }, [dispatchAssign]);

  const cardActions = useCardActions({
    toggleSelected: (orderId) => {
      dispatchAssign({ type: "toggle", orderId, pending });
    },
    toggleMenu: (orderId) => {
      setOpenMenuId((open) => (open === orderId ? null : orderId));
    },
    closeMenu: () => {
      setOpenMenuId(null);
    },
    chooseMenuItem,
    dismiss: (orderId) => {
      void actions.dismissCancelled(orderId);
    },
    startGrouping: (orderId) => {
      const order = pending.find((candidate) => candidate.id === orderId);
      if (order !== undefined) startGrouping(order);
    },
    ungroup: (groupId) => {
      void groupActions.ungroup(groupId);
    },
  });

  const selected = new Set(assign.selection);
  const normalMode = takeover === null && grouping === null;

  return (
    <section className="pending-panel" aria-label="Pendentes">
      <PanelHeader
        count={ready ? view.count : null}
        text={searchText}
        onTextChange={(text) => {
          setSearchText(text);
          setPickedId(null);
        }}
        results={view.results}
        onPick={(result) => {
          setPickedId(result.id);
        }}
        sortMarked={sort.marked}
        onPickSort={pickSort}
      />
      {status !== null && <SearchStatusBar status={status} onClear={clearSearch} />}
      <div className="pending-panel__list" ref={listRef}>
        {takeover !== null ? (
          takeover.list((order) => query === null || matchesSearch(order, query))
        ) : view.bands !== null && grouping !== null ? (
          <GroupingList
            grouping={grouping}
            bands={view.bands}
            pending={pending}
            highlightedId={highlighted}
            now={props.now}
            onToggle={toggle}
          />
        ) : !ready || pending.length === 0 ? (
          <PendingListState
            dataStatus={dataStatus}
            onRetry={props.onRetry}
            waitingRoutes={lists.waitingRoutes.length > 0}
          />
        ) : cards.length === 0 ? (
          <p className="pending-list__note">Nenhum pedido encontrado nos Pendentes.</p>
        ) : (
          <CardList
            cards={cards}
            pending={pending}
            now={props.now}
            selected={selected}
            highlighted={highlighted}
            connected={connected}
            gonePhotos={gonePhotos}
            openMenuId={openMenuId}
            actions={cardActions}
            registry={registry}
            hints={hints}
          />
        )}
        {normalMode && props.waitingSection}
      </div>
      {takeover !== null ? (
        takeover.footer
      ) : grouping !== null ? (
        <GroupingFooter
          count={grouping.ids.length}
          connected={connected}
          sending={registry.isRunning(GROUP_KEY)}
          onCancel={end}
          onGroup={confirmGroup}
        />
      ) : (
        <PendingFooter
          selectedUnits={view.selectedUnits}
          connected={connected}
          pickerOpen={assign.pickerOpen}
          onTogglePicker={togglePicker}
          freeCouriers={props.freeCouriers}
          ready={ready}
          rosterSize={props.roster.length}
          building={registry.isRunning(ROUTE_BUILD_KEY)}
          buildError={actions.buildError}
          onChooseCourier={(courier) => {
            void chooseCourier(courier);
          }}
          onOpenOrderEntry={props.onOpenOrderEntry}
        />
      )}
      {cancelTarget !== null && (
        <CancelOrderDialog
          order={cancelTarget}
          registry={registry}
          reload={() => void props.reload()}
          onClose={() => {
            setCancelTarget(null);
          }}
        />
      )}
      {photo !== null && (
        <PhotoViewer
          target={photo}
          onGone={photoGone}
          onClose={() => {
            setPhoto(null);
          }}
        />
      )}
    </section>
  );
}
