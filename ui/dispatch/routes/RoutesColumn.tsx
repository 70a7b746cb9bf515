/**
 * The right column of the open-shift console: the routes out for delivery, the latest finished
 * orders, and the delivered view with every finished order of the shift.
 *
 * Props, as the console hands them over:
 * - `lists`: the dashboard lists (dispatched and waiting routes, finished orders); `dataStatus`
 *   and `onRetry()` for the loading and failed states.
 * - `connected`: route menus, order menus and "Marcar como entregue" wait for the channel.
 * - `registry`, `reload()`, `showFailureNotice(title, error)`: the page's action registry, data
 *   reload and failure notice (which reloads first).
 * - `onEditRoute(routeId)`: "Alterar rota" (and the undo refusal's button) start editing there.
 * - `problemOrderIds`: orders with an open delivery problem.
 * - `highlightedOrderId`: the order the search points at; a finished one opens the delivered
 *   view, one still out in a route brings the routes back.
 */
import { useCallback, useState } from "react";
import type { ActionRegistry } from "../../service/ActionRegistry";
import type { DashboardLists, FinishedOrder } from "../data/dashboardLists";
import type { DataStatus } from "../data/dashboardData";
import { PhotoViewer } from "../photos/PhotoViewer";
import { useRouteActions } from "../routeActions/useRouteActions";
import { viewForHighlight, type ColumnView } from "./columnView";
import { DeliveredView } from "./delivered/DeliveredView";
import { finishedCounts } from "./delivered/finishedList";
import type { RouteMenuKey } from "./menu/routeMenuItems";
import { RouteCardDialogs } from "./RouteCardDialogs";
import { RoutesView } from "./RoutesView";
import { useRouteCardDialogs } from "./useRouteCardDialogs";
import "./routesColumn.css";

export interface RoutesColumnProps {
  lists: Pick<DashboardLists, "waitingRoutes" | "dispatchedRoutes" | "finishedOrders">;
  dataStatus: DataStatus;
  onRetry: () => void;
  reload: () => Promise<void>;
  connected: boolean;
  registry: ActionRegistry;
  showFailureNotice: (title: string, error: unknown) => Promise<void> | void;
  onEditRoute: (routeId: string) => void;
  problemOrderIds: ReadonlySet<string>;
  highlightedOrderId: string | null;
}

export function RoutesColumn(props: RoutesColumnProps) {
  const { lists, connected, highlightedOrderId } = props;
  const { dispatchedRoutes, finishedOrders } = lists;
  const ready = props.dataStatus === "ready";

  const [view, setView] = useState<ColumnView>(
    () => viewForHighlight(highlightedOrderId, finishedOrders, dispatchedRoutes) ?? "routes",
  );
  const [seenHighlight, setSeenHighlight] = useState(highlightedOrderId);
  if (seenHighlight !== highlightedOrderId) {
    setSeenHighlight(highlightedOrderId);
    const asked = viewForHighlight(highlightedOrderId, finishedOrders, dispatchedRoutes);
    if (asked !== null && asked !== view) setView(asked);
  }

  const [openRouteMenuId, setOpenRouteMenuId] = useState<string | null>(null);
  const [openPhotoMenuId, setOpenPhotoMenuId] = useState<string | null>(null);
  const [photoOrder, setPhotoOrder] = useState<FinishedOrder | null>(null);
  const [gonePhotos, setGonePhotos] = useState<ReadonlySet<string>>(() => new Set());
  const dialogs = useRouteCardDialogs(connected, dispatchedRoutes);
  const actions = useRouteActions({
    registry: props.registry,
    reload: props.reload,
    showFailureNotice: props.showFailureNotice,
    onEditRoute: props.onEditRoute,
    waitingRoutes: lists.waitingRoutes,
    dispatchedRoutes,
    problemOrderIds: props.problemOrderIds,
  });

  const closeRouteMenu = useCallback(() => {
    setOpenRouteMenuId(null);
  }, []);
  const closePhotoMenu = useCallback(() => {
    setOpenPhotoMenuId(null);
  }, []);
  // What every route card gets stays the same across reloads, so unchanged cards skip a render.
  const toggleRouteMenu = useCallback(
    (routeId: string) => {
      if (!connected) return;
      setOpenRouteMenuId((open) => (open === routeId ? null : routeId));
    },
    [connected],
  );
  const chooseRouteItem = useCallback(
    (routeId: string, key: RouteMenuKey) => {
      setOpenRouteMenuId(null);
      if (key === "edit") actions.edit(routeId);
      if (key === "conclude") actions.conclude(routeId);
      if (key === "undo") actions.undo(routeId);
    },
    [actions],
  );

  const counts = finishedCounts(finishedOrders, dispatchedRoutes);
  const photoViewer = photoOrder !== null && (
    <PhotoViewer
      target={{ id: photoOrder.id, displayNumber: photoOrder.displayId }}
      onGone={(orderId) => {
        setGonePhotos((gone) => new Set([...gone, orderId]));
      }}
      onClose={() => {
        setPhotoOrder(null);
      }}
    />
  );

  // The dialogs stay open across a change of view (a search may switch it meanwhile).
  const overlays = (
    <>
      <RouteCardDialogs
        marking={dialogs.marking}
        cancelling={dialogs.cancelling}
        registry={props.registry}
        reload={props.reload}
        onCloseMark={dialogs.closeMark}
        onCloseCancel={dialogs.closeCancel}
      />
      {photoViewer}
    </>
  );

  if (view === "delivered") {
    return (
      <>
        <DeliveredView
          finishedOrders={finishedOrders}
          counts={counts}
          gonePhotos={gonePhotos}
          highlightedOrderId={highlightedOrderId}
          openMenuId={openPhotoMenuId}
          onToggleMenu={(orderId) => {
            setOpenPhotoMenuId((open) => (open === orderId ? null : orderId));
          }}
          onCloseMenu={closePhotoMenu}
          onViewPhoto={(order) => {
            setOpenPhotoMenuId(null);
            setPhotoOrder(order);
          }}
          onBack={() => {
            setView("routes");
          }}
        />
        {overlays}
      </>
    );
  }

  return (
    <>
      <RoutesView
        ready={ready}
        dataStatus={props.dataStatus}
        onRetry={props.onRetry}
        dispatchedRoutes={dispatchedRoutes}
        finishedOrders={finishedOrders}
        counts={counts}
        onShowAll={() => {
          setView("delivered");
        }}
        cards={{
          highlightedOrderId,
          connected,
          problemOrderIds: props.problemOrderIds,
          onToggleMenu: toggleRouteMenu,
          onCloseMenu: closeRouteMenu,
          onChooseRouteItem: chooseRouteItem,
          openOrderMenuId: dialogs.openOrderMenuId,
          orderMenuActions: dialogs.orderMenuActions,
          onMark: dialogs.openMark,
        }}
        openRouteMenuId={openRouteMenuId}
      />
      {overlays}
    </>
  );
}
