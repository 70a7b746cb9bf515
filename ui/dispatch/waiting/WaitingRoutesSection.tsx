/**
 * The routes built but not yet dispatched, under the pending list (normal mode only).
 *
 * Props, as the console hands them over:
 * - `lists`: the dashboard lists (waiting routes; dispatched ones for the undo lookup).
 * - `connected`: route menus and order menus wait for the channel.
 * - `registry`, `reload()`, `showFailureNotice(title, error)`: the page's action registry, data
 *   reload and failure notice (which reloads first).
 * - `onEditRoute(routeId)`: "Alterar rota" (and the undo refusal's button) start editing there.
 * - `problemOrderIds`: orders with an open delivery problem.
 * - `highlightedOrderId`: the order the search points at (its unit gets the highlight ring).
 * Renders nothing without waiting routes (but an order dialog it opened stays open).
 */
import { useCallback, useState } from "react";
import { Tooltip } from "../../frame/controls/Tooltip";
import type { ActionRegistry } from "../../service/ActionRegistry";
import type { DashboardLists } from "../data/dashboardLists";
import { useRouteActions } from "../routeActions/useRouteActions";
import { MENU_ABOVE } from "../routes/menu/floatingMenuPlace";
import { RouteMenu } from "../routes/menu/RouteMenu";
import { WAITING_ROUTE_MENU, type RouteMenuKey } from "../routes/menu/routeMenuItems";
import { RouteCardDialogs } from "../routes/RouteCardDialogs";
import { unitsText } from "../routes/routeUnits";
import { useRouteCardDialogs } from "../routes/useRouteCardDialogs";
import { CollectionChip } from "./CollectionChip";
import { WaitingRouteOpen } from "./WaitingRouteOpen";
import { openWaitingRoute, toggleOpenRoute, waitingHeader, waitingRow } from "./waitingRoutes";
import "./waitingRoutes.css";

export interface WaitingRoutesSectionProps {
  lists: Pick<DashboardLists, "waitingRoutes" | "dispatchedRoutes">;
  connected: boolean;
  registry: ActionRegistry;
  reload: () => Promise<void>;
  showFailureNotice: (title: string, error: unknown) => Promise<void> | void;
  onEditRoute: (routeId: string) => void;
  problemOrderIds: ReadonlySet<string>;
  highlightedOrderId: string | null;
}

function Chevron({ open }: { open: boolean }) {
  return (
    <svg
      className={`waiting-chevron${open ? " waiting-chevron--open" : ""}`}
      width={14}
      height={14}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      aria-hidden="true"
    >
      <path d="m6 9 6 6 6-6" />
    </svg>
  );
}

export function WaitingRoutesSection(props: WaitingRoutesSectionProps) {
  const { lists, connected } = props;
  const routes = lists.waitingRoutes;
  const [collapsed, setCollapsed] = useState(false);
  const [openRouteId, setOpenRouteId] = useState<string | null>(null);
  const [openRouteMenuId, setOpenRouteMenuId] = useState<string | null>(null);
  const dialogs = useRouteCardDialogs(connected, routes);
  const actions = useRouteActions({
    registry: props.registry,
    reload: props.reload,
    showFailureNotice: props.showFailureNotice,
    onEditRoute: props.onEditRoute,
    waitingRoutes: routes,
    dispatchedRoutes: lists.dispatchedRoutes,
    problemOrderIds: props.problemOrderIds,
  });
  const closeRouteMenu = useCallback(() => {
    setOpenRouteMenuId(null);
  }, []);

  // The order dialogs outlive the section: a reload may take the last waiting route away.
  const dialogsShown = (
    <RouteCardDialogs
      marking={dialogs.marking}
      cancelling={dialogs.cancelling}
      registry={props.registry}
      reload={props.reload}
      onCloseMark={dialogs.closeMark}
      onCloseCancel={dialogs.closeCancel}
    />
  );
  // Same shape as the full section, so the dialogs keep their state when it empties.
  if (routes.length === 0) {
    return (
      <>
        {null}
        {dialogsShown}
      </>
    );
  }
  const header = waitingHeader(routes);
  const openRoute = openWaitingRoute(routes, openRouteId);

  const chooseRouteItem = (routeId: string, key: RouteMenuKey) => {
    setOpenRouteMenuId(null);
    if (key === "edit") actions.edit(routeId);
    if (key === "forceDispatch") actions.forceDispatch(routeId);
    if (key === "undo") actions.undo(routeId);
  };

  return (
    <>
      <section className="waiting-routes" aria-label="Aguardando despacho">
        <header className="waiting-routes__header">
          <h3 className="waiting-routes__title">Aguardando despacho</h3>
          <span className="waiting-routes__count" title={unitsText(header.units)}>
            {header.units}
          </span>
          {header.routesText !== null && (
            <span className="waiting-routes__routes">{header.routesText}</span>
          )}
          <Tooltip label="Aguardando despacho">
            <button
              type="button"
              className="icon-button icon-button--normal waiting-routes__collapse"
              aria-label="Aguardando despacho"
              aria-expanded={!collapsed}
              onClick={() => {
                setCollapsed((value) => !value);
              }}
            >
              <Chevron open={!collapsed} />
            </button>
          </Tooltip>
        </header>
        {!collapsed && (
          <div
            className={`waiting-routes__body${openRoute !== null ? " waiting-routes__body--open" : ""}`}
          >
            {routes.map((route) => {
              const row = waitingRow(route);
              const open = openRoute?.id === route.id;
              return (
                <div key={route.id} className="waiting-route">
                  <div className="waiting-route__row">
                    <button
                      type="button"
                      className="waiting-route__toggle"
                      aria-expanded={open}
                      onClick={() => {
                        setOpenRouteId((current) => toggleOpenRoute(current, route.id));
                      }}
                    >
                      <Chevron open={open} />
                      <span className="waiting-route__courier">{row.courierName}</span>
                      <Tooltip label={unitsText(row.units)}>
                        <span className="waiting-route__units" aria-label={unitsText(row.units)}>
                          {row.units}
                        </span>
                      </Tooltip>
                    </button>
                    <span className="waiting-route__chips">
                      {row.chips.map((chip) => (
                        <CollectionChip key={chip.key} chip={chip} />
                      ))}
                    </span>
                    <RouteMenu
                      label={`Menu da rota de ${row.courierName}`}
                      items={WAITING_ROUTE_MENU}
                      side={MENU_ABOVE}
                      open={openRouteMenuId === route.id}
                      onToggle={() => {
                        if (!connected) return;
                        setOpenRouteMenuId((current) => (current === route.id ? null : route.id));
                      }}
                      onClose={closeRouteMenu}
                      onChoose={(key) => {
                        chooseRouteItem(route.id, key);
                      }}
                    />
                  </div>
                  {open && (
                    <WaitingRouteOpen
                      route={route}
                      highlightedOrderId={props.highlightedOrderId}
                      connected={connected}
                      problemOrderIds={props.problemOrderIds}
                      openOrderMenuId={dialogs.openOrderMenuId}
                      orderMenuActions={dialogs.orderMenuActions}
                    />
                  )}
                </div>
              );
            })}
          </div>
        )}
      </section>
      {dialogsShown}
    </>
  );
}
