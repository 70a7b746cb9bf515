import { useEffect, useMemo, useRef } from "react";
import { useConfirm } from "../../frame/confirm/ConfirmProvider";
import type { ActionRegistry } from "../../service/ActionRegistry";
import type { RouteEntry } from "../data/dashboardLists";
import { concludeRoute } from "./concludeRoute";
import { forceDispatch } from "./forceDispatch";
import { undoRoute } from "./undoRoute";

export interface RouteActionsInput {
  registry: ActionRegistry;
  reload: () => Promise<void> | void;
  showFailureNotice: (title: string, error: unknown) => Promise<void> | void;
  onEditRoute: (routeId: string) => void;
  waitingRoutes: readonly RouteEntry[];
  dispatchedRoutes: readonly RouteEntry[];
  problemOrderIds: ReadonlySet<string>;
}

export interface RouteActions {
  forceDispatch: (routeId: string) => void;
  undo: (routeId: string) => void;
  conclude: (routeId: string) => void;
  /** "Alterar rota": the page starts editing the route. */
  edit: (routeId: string) => void;
}

/**
 * The route menus' actions. They read the lists as they are when chosen (reloads replace them
 * while the page lives), so the returned object stays the same between renders.
 */
export function useRouteActions(input: RouteActionsInput): RouteActions {
  const confirm = useConfirm();
  const latest = useRef(input);
  useEffect(() => {
    latest.current = input;
  });
  return useMemo(() => {
    const deps = () => ({ confirm, ...latest.current });
    const find = (routeId: string, routes: readonly RouteEntry[]) =>
      routes.find((route) => route.id === routeId);
    return {
      forceDispatch: (routeId) => {
        const route = find(routeId, latest.current.waitingRoutes);
        if (route !== undefined) void forceDispatch(deps(), route);
      },
      undo: (routeId) => {
        const current = latest.current;
        void undoRoute(deps(), {
          routeId,
          dispatchedRoutes: current.dispatchedRoutes,
          waitingRoutes: current.waitingRoutes,
          problemOrderIds: current.problemOrderIds,
          onEditRoute: current.onEditRoute,
        });
      },
      conclude: (routeId) => {
        const route = find(routeId, latest.current.dispatchedRoutes);
        if (route !== undefined) void concludeRoute(deps(), route, latest.current.problemOrderIds);
      },
      edit: (routeId) => {
        latest.current.onEditRoute(routeId);
      },
    };
  }, [confirm]);
}
