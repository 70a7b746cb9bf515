import { routeCollectionLines, summarizeRouteCollection } from "../../orders/money/routeCollection";
import type { RouteEntry } from "../data/dashboardLists";
import { PhoneChip } from "../pending/card/PhoneChip";
import type { OrderMenuActions } from "../routes/card/OrderMenu";
import { RouteUnitCard } from "../routes/card/RouteUnitCard";
import { holdsOrder, routeUnitViews, showsStopBadges } from "../routes/routeUnits";

export interface WaitingRouteOpenProps {
  route: RouteEntry;
  highlightedOrderId: string | null;
  connected: boolean;
  problemOrderIds: ReadonlySet<string>;
  openOrderMenuId: string | null;
  orderMenuActions: OrderMenuActions;
}

// A waiting route has no "mark as delivered"; one function for every card keeps them memoised.
function markNothing(): void {}

/** An opened waiting route: the courier's phone, what to collect and its delivery units. */
export function WaitingRouteOpen(props: WaitingRouteOpenProps) {
  const { route } = props;
  const units = routeUnitViews(route.orders, false);
  const badges = showsStopBadges(units);
  const lines = routeCollectionLines(summarizeRouteCollection(route.orders));
  return (
    <div className="waiting-route__open">
      {route.hasCourier && <PhoneChip phone={route.courierPhone} />}
      {lines.length > 0 && (
        <ul className="waiting-route__collection">
          {lines.map((line) => (
            <li key={line.key}>{line.text}</li>
          ))}
        </ul>
      )}
      {units.map((unit) => (
        <RouteUnitCard
          key={unit.key}
          unit={unit}
          dispatched={false}
          badges={badges}
          highlighted={holdsOrder(unit.orders, props.highlightedOrderId)}
          connected={props.connected}
          problemOrderIds={props.problemOrderIds}
          openMenuOrderId={
            holdsOrder(unit.orders, props.openOrderMenuId) ? props.openOrderMenuId : null
          }
          menuActions={props.orderMenuActions}
          onMark={markNothing}
        />
      ))}
    </div>
  );
}
