import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ConfirmProvider } from "../../frame/confirm/ConfirmProvider";
import { useActionRegistry } from "../../service/useActionRegistry";
import { buildDashboardLists } from "../data/dashboardLists";
import { signIn } from "../pending/testing/renderPanel";
import { makeProblem } from "../problems/problemFixture";
import { makeOrder } from "../records/orderFixture";
import type { Order, Route } from "../records/types";
import { ConsoleColumns } from "./ConsoleColumns";

beforeEach(() => {
  signIn();
  Element.prototype.scrollIntoView = vi.fn();
});

afterEach(() => {
  vi.unstubAllGlobals();
});

function route(id: string, status: Route["status"], orders: Order[], name: string): Route {
  return {
    id,
    status,
    motoboy: { id: `m-${id}`, phone: null, user: { name } },
    dispatchedAt: status === "DISPATCHED" ? "2026-03-10T15:05:00.000Z" : null,
    completedAt: null,
    routeOrders: orders.map((order, index) => ({ order, position: index + 1 })),
  };
}

const located = { latitude: -23.02, longitude: -45.55 };
const free = makeOrder({ id: "p1", displayId: "11", ...located });
const waiting = makeOrder({ id: "w1", displayId: "31", status: "ASSIGNED" });
const out = makeOrder({ id: "a", displayId: "21", status: "DISPATCHED" });
const troubled = makeOrder({ id: "c", displayId: "23", status: "DISPATCHED" });

function renderConsole() {
  const lists = buildDashboardLists({
    orders: [free, waiting, out, troubled],
    routes: [
      route("r-wait", "ASSIGNED", [waiting], "Ana"),
      route("r-out", "DISPATCHED", [out, troubled], "Carlos"),
    ],
    roster: [],
  });
  const openProblems = [makeProblem({ id: "pr1", orders: [{ id: "c", displayId: "23" }] })];
  function Page() {
    const registry = useActionRegistry();
    return (
      <ConsoleColumns
        shiftId="s1"
        lists={lists}
        dataStatus="ready"
        onRetry={vi.fn()}
        reload={() => Promise.resolve()}
        connected
        now={Date.parse("2026-03-10T15:10:00.000Z")}
        registry={registry}
        freeCouriers={[]}
        roster={[]}
        heldOrders={[]}
        showFailureNotice={() => Promise.resolve()}
        openProblems={openProblems}
        gonePhotoIds={new Set()}
        onPhotoGone={vi.fn()}
        storePosition={null}
      />
    );
  }
  return render(
    <ConfirmProvider>
      <Page />
    </ConfirmProvider>,
  );
}

const pendingPanel = () => screen.getByRole("region", { name: "Pendentes" });
const routesColumn = () => screen.getByRole("region", { name: "Em rota" });

describe("ConsoleColumns", () => {
  it("edits a route chosen in the routes column inside the pending panel, without the waiting routes", () => {
    renderConsole();
    expect(within(pendingPanel()).getByText("Aguardando despacho")).toBeInTheDocument();

    fireEvent.click(within(routesColumn()).getByRole("button", { name: "Menu da rota" }));
    fireEvent.click(screen.getByRole("menuitem", { name: "Alterar rota" }));

    const panel = within(pendingPanel());
    expect(panel.getByText("Editando rota — 2 entregas")).toBeInTheDocument();
    expect(panel.queryByText("Aguardando despacho")).toBeNull();
    expect(
      within(panel.getByRole("article", { name: "#23" })).getByText("Problema aberto"),
    ).toBeInTheDocument();

    fireEvent.click(panel.getByRole("button", { name: "Cancelar" }));
    expect(panel.queryByText(/Editando rota/)).toBeNull();
    expect(panel.getByText("Aguardando despacho")).toBeInTheDocument();
  });

  it("rings the route card of the order the search points at", () => {
    renderConsole();
    const unit = within(routesColumn()).getByRole("article", { name: "#21" });
    expect(unit).not.toHaveClass("route-unit--highlighted");
    fireEvent.change(within(pendingPanel()).getByRole("searchbox"), { target: { value: "21" } });
    expect(unit).toHaveClass("route-unit--highlighted");
  });

  it("selects a pending order from its pin on the map, as a click on its card does", () => {
    const { container } = renderConsole();
    const pin = container.querySelector<HTMLElement>('[aria-label="#11 Rua Quatro de Março, 10"]');
    expect(pin?.getAttribute("aria-pressed")).toBe("false");
    act(() => pin?.click());
    const card = within(pendingPanel()).getByRole("article", { name: "#11" });
    expect(within(card).getByRole("checkbox")).toBeChecked();
    expect(pin?.getAttribute("aria-pressed")).toBe("true");
  });
});
