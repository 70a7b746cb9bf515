import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ConfirmProvider } from "../../frame/confirm/ConfirmProvider";
import { useActionRegistry } from "../../service/useActionRegistry";
import { jsonResponse, stubFetch } from "../../test/http";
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

function renderConsole(reload: () => Promise<void> = () => Promise.resolve()) {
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
        reload={reload}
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

  it("opens the order entry from + Lançar pedido and reloads the shift after a create", async () => {
    const network = stubFetch((request) =>
      request.path === "/order/manual"
        ? jsonResponse(201, { id: "o9" })
        : jsonResponse(200, { defaultDeliveryMinutes: 30 }),
    );
    const reload = vi.fn(() => Promise.resolve());
    renderConsole(reload);
    fireEvent.click(within(pendingPanel()).getByRole("button", { name: "+ Lançar pedido" }));
    const dialog = within(screen.getByRole("dialog", { name: "Lançar pedido" }));
    fireEvent.change(dialog.getByLabelText("Rua *"), { target: { value: "Rua Sete" } });
    fireEvent.change(dialog.getByLabelText("Número *"), { target: { value: "70" } });
    fireEvent.click(dialog.getByRole("button", { name: "Já pago" }));
    fireEvent.click(dialog.getByRole("button", { name: "Lançar pedido" }));

    await waitFor(() => {
      expect(screen.queryByRole("dialog", { name: "Lançar pedido" })).toBeNull();
    });
    expect(reload).toHaveBeenCalledTimes(1);
    expect(network.requests.filter((r) => r.path === "/order/manual")).toHaveLength(1);
  });
});
