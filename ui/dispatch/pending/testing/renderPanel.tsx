// Renders the pending panel as the dashboard would, over a stubbed network.
import { render } from "@testing-library/react";
import { useMemo } from "react";
import { vi } from "vitest";
import { ConfirmProvider } from "../../../frame/confirm/ConfirmProvider";
import { useActionRegistry } from "../../../service/useActionRegistry";
import { tokenWithClaims } from "../../../test/http";
import { buildDashboardLists } from "../../data/dashboardLists";
import type { FreeMotoboy, Order, ShiftMotoboy } from "../../records/types";
import { PendingPanel, type PendingPanelProps } from "../PendingPanel";
import { useAssignSelection } from "../selection/useAssignSelection";

export interface PanelSetup {
  orders: Order[];
  connected?: boolean;
  freeCouriers?: FreeMotoboy[];
  roster?: ShiftMotoboy[];
  extra?: Partial<Omit<PendingPanelProps, "selection">>;
}

export function signIn() {
  window.sessionStorage.setItem("token", tokenWithClaims({ sub: "u1" }));
  window.sessionStorage.setItem("refreshToken", "r");
}

export function renderPanel(setup: PanelSetup) {
  const reload = vi.fn(() => Promise.resolve());
  const showFailureNotice = vi.fn(() => Promise.resolve());
  const lists = buildDashboardLists({ orders: setup.orders, routes: [], roster: [] });

  function Page(props: { orders: Order[]; extra: PanelSetup["extra"] }) {
    const registry = useActionRegistry();
    const pageLists = useMemo(
      () =>
        props.orders === setup.orders
          ? lists
          : buildDashboardLists({ orders: props.orders, routes: [], roster: [] }),
      [props.orders],
    );
    // The console keeps the selection above the panel; so does this page.
    const selection = useAssignSelection(pageLists.pendingOrders);
    return (
      <PendingPanel
        lists={pageLists}
        dataStatus="ready"
        onRetry={vi.fn()}
        reload={reload}
        connected={setup.connected ?? true}
        now={Date.parse("2025-03-01T15:10:00.000Z")}
        registry={registry}
        freeCouriers={setup.freeCouriers ?? []}
        roster={setup.roster ?? []}
        heldOrders={[]}
        showFailureNotice={showFailureNotice}
        shiftId="shift-1"
        selection={selection}
        {...props.extra}
      />
    );
  }

  const view = render(
    <ConfirmProvider>
      <Page orders={setup.orders} extra={setup.extra} />
    </ConfirmProvider>,
  );
  /** The page again with other orders and, when given, other panel props. */
  const rerenderWith = (orders: Order[], extra = setup.extra) => {
    view.rerender(
      <ConfirmProvider>
        <Page orders={orders} extra={extra} />
      </ConfirmProvider>,
    );
  };
  return { reload, showFailureNotice, rerenderWith };
}
