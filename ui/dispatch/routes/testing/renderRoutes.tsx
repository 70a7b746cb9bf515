// Renders the routes column and the waiting-routes section as the console would.
import { render } from "@testing-library/react";
import { vi } from "vitest";
import { ConfirmProvider } from "../../../frame/confirm/ConfirmProvider";
import { useActionRegistry } from "../../../service/useActionRegistry";
import type { FinishedOrder, RouteEntry } from "../../data/dashboardLists";
import type { DataStatus } from "../../data/dashboardData";
import { WaitingRoutesSection } from "../../waiting/WaitingRoutesSection";
import { RoutesColumn } from "../RoutesColumn";

export interface RoutesSetup {
  dispatchedRoutes?: RouteEntry[];
  waitingRoutes?: RouteEntry[];
  finishedOrders?: FinishedOrder[];
  connected?: boolean;
  dataStatus?: DataStatus;
  problemOrderIds?: ReadonlySet<string>;
  highlightedOrderId?: string | null;
}

export function renderRoutes(setup: RoutesSetup) {
  const reload = vi.fn(() => Promise.resolve());
  const showFailureNotice = vi.fn(() => Promise.resolve());
  const onEditRoute = vi.fn();
  const onRetry = vi.fn();

  function Page(props: RoutesSetup) {
    const registry = useActionRegistry();
    const lists = {
      dispatchedRoutes: props.dispatchedRoutes ?? [],
      waitingRoutes: props.waitingRoutes ?? [],
      finishedOrders: props.finishedOrders ?? [],
    };
    const shared = {
      lists,
      connected: props.connected ?? true,
      registry,
      reload,
      showFailureNotice,
      onEditRoute,
      problemOrderIds: props.problemOrderIds ?? new Set<string>(),
      highlightedOrderId: props.highlightedOrderId ?? null,
    };
    return (
      <>
        <WaitingRoutesSection {...shared} />
        <RoutesColumn {...shared} dataStatus={props.dataStatus ?? "ready"} onRetry={onRetry} />
      </>
    );
  }

  const view = render(
    <ConfirmProvider>
      <Page {...setup} />
    </ConfirmProvider>,
  );
  const rerender = (next: RoutesSetup) => {
    view.rerender(
      <ConfirmProvider>
        <Page {...setup} {...next} />
      </ConfirmProvider>,
    );
  };
  return { reload, showFailureNotice, onEditRoute, onRetry, rerender };
}
