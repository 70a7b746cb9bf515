import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import type { RouteEntry } from "../data/dashboardLists";
import type { Order } from "../records/types";
import type { OrderMenuActions } from "./card/OrderMenu";
import { isLastInRoute, type OrderMenuItem } from "./routeUnits";

/** The order being marked delivered, with what the dialog says about its route. */
export interface MarkTarget {
  order: Order;
  courierName: string | null;
  lastInRoute: boolean;
}

export function markTarget(order: Order, route: RouteEntry): MarkTarget {
  return {
    order,
    courierName: route.hasCourier ? route.courierName : null,
    lastInRoute: isLastInRoute(order, route.orders),
  };
}

/**
 * The order menus of route cards and the dialogs they open. Menus do not open while the
 * real-time channel is not connected.
 */
export function useRouteCardDialogs(connected: boolean, routes: readonly RouteEntry[]) {
  const [openOrderMenuId, setOpenOrderMenuId] = useState<string | null>(null);
  const [marking, setMarking] = useState<MarkTarget | null>(null);
  const [cancelling, setCancelling] = useState<Order | null>(null);

  const closeOrderMenu = useCallback(() => {
    setOpenOrderMenuId(null);
  }, []);

  const openMark = useCallback((order: Order, route: RouteEntry) => {
    setMarking(markTarget(order, route));
  }, []);

  // The routes are read when an item is chosen, so the actions stay one object across reloads
  // and the memoised route cards that share them skip a render.
  const latestRoutes = useRef(routes);
  useEffect(() => {
    latestRoutes.current = routes;
  });
  const orderMenuActions = useMemo<OrderMenuActions>(
    () => ({
      toggle: (orderId) => {
        if (!connected) return;
        setOpenOrderMenuId((open) => (open === orderId ? null : orderId));
      },
      close: closeOrderMenu,
      choose: (order: Order, item: OrderMenuItem) => {
        setOpenOrderMenuId(null);
        if (item === "cancel") setCancelling(order);
        const route = latestRoutes.current.find((entry) =>
          entry.orders.some((member) => member.id === order.id),
        );
        if (item === "markDelivered" && route !== undefined) openMark(order, route);
      },
    }),
    [connected, closeOrderMenu, openMark],
  );

  return {
    openOrderMenuId,
    orderMenuActions,
    openMark,
    marking,
    closeMark: useCallback(() => {
      setMarking(null);
    }, []),
    cancelling,
    closeCancel: useCallback(() => {
      setCancelling(null);
    }, []),
  };
}
