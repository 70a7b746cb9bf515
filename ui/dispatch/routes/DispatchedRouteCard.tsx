import { Tooltip } from "../../frame/controls/Tooltip";
import { clockTime } from "../data/timeText";
import type { RouteEntry } from "../data/dashboardLists";
import { PhoneChip } from "../pending/card/PhoneChip";
import { countDeliveryUnits } from "../records/deliveryUnits";
import type { Order } from "../records/types";
import type { OrderMenuActions } from "./card/OrderMenu";
import { RouteUnitCard } from "./card/RouteUnitCard";
import { MENU_BELOW } from "./menu/floatingMenuPlace";
import { RouteMenu } from "./menu/RouteMenu";
import { DISPATCHED_ROUTE_MENU, type RouteMenuKey } from "./menu/routeMenuItems";
import { holdsOrder, routeUnitViews, showsStopBadges, unitsText } from "./routeUnits";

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

/** A route out for delivery: its courier, departure, menu and the units still to deliver. */
export function DispatchedRouteCard(props: DispatchedRouteCardProps) {
  const { route } = props;
  const units = routeUnitViews(route.orders, true);
  const badges = showsStopBadges(units);
  const count = countDeliveryUnits(route.orders);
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
              openMenuOrderId={props.openOrderMenuId}
              menuActions={props.orderMenuActions}
              onMark={(order) => {
                props.onMark(order, route);
              }}
            />
          ))}
        </div>
      )}
    </section>
  );
}
