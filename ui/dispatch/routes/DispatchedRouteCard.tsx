import { memo, useCallback } from "react";
import { Tooltip } from "../../frame/controls/Tooltip";
import { clockTime } from "../data/timeText";
import type { RouteEntry } from "../data/dashboardLists";
import { PhoneChip } from "../pending/card/PhoneChip";
import type { Order } from "../records/types";
import type { OrderMenuActions } from "./card/OrderMenu";
import { RouteUnitCard } from "./card/RouteUnitCard";
import { sameCardProps } from "./card/sameCardProps";
import { MENU_BELOW } from "./menu/floatingMenuPlace";
import { RouteMenu } from "./menu/RouteMenu";
import { DISPATCHED_ROUTE_MENU, type RouteMenuKey } from "./menu/routeMenuItems";
import {
  holdsOrder,
  routeUnitCount,
  routeUnitViews,
  showsStopBadges,
  unitsText,
} from "./routeUnits";

export interface DispatchedRouteCardProps {
  route: RouteEntry;
  highlightedOrderId: string | null;
  connected: boolean;
  problemOrderIds: ReadonlySet<string>;
  menuOpen: boolean;
  onToggleMenu: (routeId: string) => void;
  onCloseMenu: () => void;
  onChooseRouteItem: (routeId: string, key: RouteMenuKey) => void;
  openOrderMenuId: string | null;
  orderMenuActions: OrderMenuActions;
  onMark: (order: Order, route: RouteEntry) => void;
}

/**
 * A route out for delivery: its courier, departure, menu and the units still to deliver.
 * Memoised: an unchanged route is the same object after a reload, and so are its unit views.
 */
export const DispatchedRouteCard = memo(function DispatchedRouteCard(
  props: DispatchedRouteCardProps,
) {
  const { route, onMark, openOrderMenuId } = props;
  const units = routeUnitViews(route.orders, true);
  const badges = showsStopBadges(units);
  const count = routeUnitCount(route.orders);
  const markInRoute = useCallback(
    (order: Order) => {
      onMark(order, route);
    },
    [onMark, route],
  );
  return (
    <section className="route-card" aria-label={`Rota de ${route.courierName}`}>
      <header className="route-card__header">
        <div className="route-card__who">
          <div className="route-card__line">
            <strong>{route.courierName}</strong>
            <Tooltip label={unitsText(count)}>
              <span className="route-card__count" aria-label={unitsText(count)}>
                {count}
              </span>
            </Tooltip>
            {route.departedAt !== null && (
              <span className="route-card__departed">{`saiu às ${clockTime(route.departedAt)}`}</span>
            )}
          </div>
          {route.hasCourier && <PhoneChip phone={route.courierPhone} />}
        </div>
        <RouteMenu
          label="Menu da rota"
          items={DISPATCHED_ROUTE_MENU}
          side={MENU_BELOW}
          open={props.menuOpen}
          onToggle={() => {
            props.onToggleMenu(route.id);
          }}
          onClose={props.onCloseMenu}
          onChoose={(key) => {
            props.onChooseRouteItem(route.id, key);
          }}
        />
      </header>
      {units.length === 0 ? (
        <p className="route-card__note">Nenhuma entrega restante.</p>
      ) : (
        <div className="route-card__units">
          {units.map((unit) => (
            <RouteUnitCard
              key={unit.key}
              unit={unit}
              dispatched
              badges={badges}
              highlighted={holdsOrder(unit.orders, props.highlightedOrderId)}
              connected={props.connected}
              problemOrderIds={props.problemOrderIds}
              // Only the unit holding the open menu redraws when a menu opens or closes.
              openMenuOrderId={holdsOrder(unit.orders, openOrderMenuId) ? openOrderMenuId : null}
              menuActions={props.orderMenuActions}
              onMark={markInRoute}
            />
          ))}
        </div>
      )}
    </section>
  );
}, sameCardProps);
