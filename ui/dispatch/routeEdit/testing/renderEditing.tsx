// The pending panel with route editing wired in as the console wires it, over a stubbed network.
import { render } from "@testing-library/react";
import { useMemo } from "react";
import { vi } from "vitest";
import { ConfirmProvider } from "../../../frame/confirm/ConfirmProvider";
import { useActionRegistry } from "../../../service/useActionRegistry";
import { buildDashboardLists } from "../../data/dashboardLists";
import { PendingPanel } from "../../pending/PendingPanel";
import { useAssignSelection } from "../../pending/selection/useAssignSelection";
import type { Order, Route } from "../../records/types";
import { useRouteEditing } from "../useRouteEditing";

export interface EditingSetup {
  orders: Order[];
  routes: Route[];
  problemOrderIds?: ReadonlySet<string>;
  connected?: boolean;
}

export function routeRecord(
  id: string,
  status: Route["status"],
  orders: Order[],
  courierName = "Carlos",
): Route {
  return {
    id,
    status,
    motoboy: { id: `m-${id}`, phone: null, user: { name: courierName } },
    dispatchedAt: status === "DISPATCHED" ? "2025-03-01T15:05:00.000Z" : null,
    completedAt: null,
    routeOrders: orders.map((order, index) => ({ order, position: index + 1 })),
  };
}

export function renderEditing(setup: EditingSetup) {
  const reload = vi.fn(() => Promise.resolve());
  const showFailureNotice = vi.fn(() => Promise.resolve());

  function Page(props: EditingSetup) {
    const registry = useActionRegistry();
    const lists = useMemo(
      () => buildDashboardLists({ orders: props.orders, routes: props.routes, roster: [] }),
      [props.orders, props.routes],
    );
    const selection = useAssignSelection(lists.pendingOrders);
    const editing = useRouteEditing({
      lists,
      problemOrderIds: props.problemOrderIds ?? new Set(),
      connected: props.connected ?? true,
      registry,
      reload,
      showFailureNotice,
      clearSelection: () => {
        selection.dispatch({ type: "clear" });
      },
    });
    return (
      <>
        {props.routes.map((route) => (
          <button
            key={route.id}
            type="button"
            onClick={() => {
              editing.start(route.id);
            }}
          >
            {`Alterar ${route.id}`}
          </button>
        ))}
        <PendingPanel
          lists={lists}
          dataStatus="ready"
          onRetry={vi.fn()}
          reload={reload}
          connected={props.connected ?? true}
          now={Date.parse("2025-03-01T15:10:00.000Z")}
          registry={registry}
          freeCouriers={[]}
          roster={[]}
          heldOrders={[]}
          showFailureNotice={showFailureNotice}
          shiftId="shift-1"
          selection={selection}
          takeover={editing.takeover}
        />
      </>
    );
  }

  const view = render(
    <ConfirmProvider>
      <Page {...setup} />
    </ConfirmProvider>,
  );
  const rerenderWith = (next: EditingSetup) => {
    view.rerender(
      <ConfirmProvider>
        <Page {...next} />
      </ConfirmProvider>,
    );
  };
  return { reload, showFailureNotice, rerenderWith };
}
