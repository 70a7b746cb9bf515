import type { FinishedOrder, RouteEntry } from "../data/dashboardLists";
import type { DataStatus } from "../data/dashboardData";
import { PendingListState } from "../pending/list/PendingList";
import { EmptyIllustration } from "./delivered/DeliveredView";
import { FinishedSection } from "./delivered/FinishedSection";
import type { FinishedCounts } from "./delivered/finishedList";
import { DispatchedRouteCard, type DispatchedRouteCardProps } from "./DispatchedRouteCard";
import { routesUnitsTotal, unitsText } from "./routeUnits";

/** What every dispatched route card shares. */
export type RouteCardsShared = Omit<DispatchedRouteCardProps, "route" | "menuOpen">;

export interface RoutesViewProps {
  ready: boolean;
  dataStatus: DataStatus;
  onRetry: () => void;
  dispatchedRoutes: readonly RouteEntry[];
  finishedOrders: readonly FinishedOrder[];
  counts: FinishedCounts;
  onShowAll: () => void;
  cards: RouteCardsShared;
  openRouteMenuId: string | null;
}

/** The routes out for delivery, then the latest finished orders. */
export function RoutesView(props: RoutesViewProps) {
  const { ready, dispatchedRoutes } = props;
  const total = routesUnitsTotal(dispatchedRoutes);
  return (
    <section className="routes-column" aria-label="Em rota">
      <header className="routes-column__header">
        <h2 className="routes-column__title">Em rota</h2>
        {ready && (
          <span className="routes-column__count" title={unitsText(total)}>
            {total}
          </span>
        )}
      </header>
      <div className="routes-column__body">
        {!ready ? (
          <PendingListState
            dataStatus={props.dataStatus}
            onRetry={props.onRetry}
            waitingRoutes={false}
          />
        ) : (
          <>
            {dispatchedRoutes.length === 0 ? (
              <div className="routes-column__empty">
                <EmptyIllustration />
                <p>Nenhuma entrega em rota.</p>
                <p className="routes-column__hint">Pedidos em rota aparecem aqui.</p>
              </div>
            ) : (
              dispatchedRoutes.map((route) => (
                <DispatchedRouteCard
                  key={route.id}
                  route={route}
                  menuOpen={props.openRouteMenuId === route.id}
                  {...props.cards}
                />
              ))
            )}
            <FinishedSection
              finishedOrders={props.finishedOrders}
              counts={props.counts}
              onShowAll={props.onShowAll}
            />
          </>
        )}
      </div>
    </section>
  );
}
