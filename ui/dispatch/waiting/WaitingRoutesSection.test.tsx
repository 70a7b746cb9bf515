import { fireEvent, screen, within, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { supportTrail } from "../../frame/supportTrail";
import { deferred, jsonResponse, stubFetch } from "../../test/http";
import { makeRoute, routeOrder } from "../routes/testing/routeFixture";
import { renderRoutes } from "../routes/testing/renderRoutes";
import { signIn } from "../routes/testing/signIn";

beforeEach(signIn);

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const section = () => screen.getByRole("region", { name: "Aguardando despacho" });
const waiting = (
  id: string,
  courierName: string,
  orders = [routeOrder({ id: `${id}-o`, status: "ASSIGNED" })],
) => makeRoute({ id, status: "ASSIGNED", courierName, orders, courierPhone: "11987654321" });

const rafa = waiting("r1", "Rafa", [
  routeOrder({
    id: "a",
    status: "ASSIGNED",
    position: 1,
    amountToCollect: 50,
    paymentMethod: "CREDIT",
  }),
  routeOrder({
    id: "b",
    status: "ASSIGNED",
    position: 2,
    cancellationRequestedAt: "2026-03-10T15:00:00.000Z",
    source: "IFOOD",
  }),
]);
const bia = waiting("r2", "Bia");
const routeMenu = (courier: string) =>
  screen.getByRole("button", { name: `Menu da rota de ${courier}` });

describe("WaitingRoutesSection", () => {
  it("renders nothing without waiting routes", () => {
    renderRoutes({});
    expect(screen.queryByRole("region", { name: "Aguardando despacho" })).toBeNull();
  });

  it("heads the routes with their units and count, and collapses", () => {
    renderRoutes({ waitingRoutes: [rafa, bia] });
    expect(within(section()).getByText("3")).toBeInTheDocument();
    expect(within(section()).getByText("2 rotas")).toBeInTheDocument();
    expect(within(section()).getByLabelText("2 entregas")).toHaveTextContent("2");
    expect(within(section()).getByText("Máquina")).toBeInTheDocument();
    fireEvent.click(within(section()).getByRole("button", { name: "Aguardando despacho" }));
    expect(within(section()).queryByText("Rafa")).toBeNull();
  });

  it("opens one route at a time with its phone, collection lines and stops", () => {
    renderRoutes({ waitingRoutes: [rafa, bia] });
    fireEvent.click(screen.getByRole("button", { name: /^Rafa/ }));
    const open = within(section());
    expect(open.getByText("Leve a máquina de cartão · 1 no cartão")).toBeInTheDocument();
    expect(open.getByRole("img", { name: "Parada 1" })).not.toHaveClass("stop-badge--next");
    expect(open.queryByText("Próxima")).toBeNull();
    expect(open.getByText("Cancelamento solicitado")).toBeInTheDocument();
    expect(open.getByRole("button", { name: /Copiar telefone/ })).toBeInTheDocument();
    // A manual order can be cancelled from its menu; the iFood one has no menu.
    expect(open.getAllByRole("button", { name: "Mais opções do pedido" })).toHaveLength(1);

    fireEvent.click(screen.getByRole("button", { name: /^Bia/ }));
    expect(within(section()).queryByText("Leve a máquina de cartão · 1 no cartão")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: /^Bia/ }));
    expect(within(section()).queryAllByRole("article")).toHaveLength(0);
  });

  it("keeps an order's cancel dialog open when its route stops waiting", () => {
    const manual = waiting("r3", "Caio", [routeOrder({ id: "m", status: "ASSIGNED" })]);
    const { rerender } = renderRoutes({ waitingRoutes: [manual] });
    fireEvent.click(screen.getByRole("button", { name: /^Caio/ }));
    fireEvent.click(within(section()).getByRole("button", { name: "Mais opções do pedido" }));
    fireEvent.click(screen.getByRole("menuitem", { name: "Cancelar pedido" }));
    rerender({ waitingRoutes: [] });
    expect(screen.queryByRole("region", { name: "Aguardando despacho" })).toBeNull();
    expect(screen.getByRole("alertdialog", { name: "Cancelar o pedido #M?" })).toBeInTheDocument();
  });

  it("opens no route menu while offline", () => {
    renderRoutes({ waitingRoutes: [rafa], connected: false });
    fireEvent.click(routeMenu("Rafa"));
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("offers its route actions and closes the menu on scroll", () => {
    const { onEditRoute } = renderRoutes({ waitingRoutes: [rafa] });
    fireEvent.click(routeMenu("Rafa"));
    expect(
      within(screen.getByRole("menu", { name: "Menu da rota" }))
        .getAllByRole("menuitem")
        .map((item) => item.textContent),
    ).toEqual(["Alterar rota", "Forçar despacho", "Desfazer rota"]);
    fireEvent.scroll(window);
    expect(screen.queryByRole("menu")).toBeNull();
    fireEvent.click(routeMenu("Rafa"));
    fireEvent.click(screen.getByRole("menuitem", { name: "Alterar rota" }));
    expect(onEditRoute).toHaveBeenCalledWith("r1");
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("forces the dispatch once, holding the route from the question to the answer", async () => {
    const tap = vi.spyOn(supportTrail, "tap");
    const answer = deferred<Response>();
    const network = stubFetch(() => answer.promise);
    const { reload } = renderRoutes({ waitingRoutes: [rafa] });
    fireEvent.click(routeMenu("Rafa"));
    fireEvent.click(screen.getByRole("menuitem", { name: "Forçar despacho" }));
    expect(tap).toHaveBeenCalledWith("Forçar despacho");
    const dialog = screen.getByRole("alertdialog", { name: "Forçar despacho?" });
    expect(within(dialog).getByText("Rafa: 2 entregas")).toBeInTheDocument();
    expect(within(dialog).getByText("#B — cancelamento solicitado")).toBeInTheDocument();
    expect(within(dialog).getByText("Leve a máquina de cartão · 1 no cartão")).toBeInTheDocument();

    // A second press while the question is open does nothing.
    fireEvent.click(routeMenu("Rafa"));
    fireEvent.click(screen.getByRole("menuitem", { name: "Forçar despacho" }));
    expect(screen.getAllByRole("alertdialog")).toHaveLength(1);

    fireEvent.click(within(dialog).getByRole("button", { name: "Forçar despacho" }));
    await waitFor(() => {
      expect(network.requests).toHaveLength(1);
    });
    fireEvent.click(routeMenu("Rafa"));
    fireEvent.click(screen.getByRole("menuitem", { name: "Forçar despacho" }));
    expect(screen.queryByRole("alertdialog")).toBeNull();

    answer.resolve(jsonResponse(200, {}));
    await waitFor(() => {
      expect(reload).toHaveBeenCalled();
    });
    expect(network.requests.map((r) => [r.method, r.path])).toEqual([
      ["PATCH", "/route/r1/dispatch"],
    ]);
  });

  it("reports a failed forced dispatch with its own sentence when the service gives none", async () => {
    stubFetch(() => jsonResponse(500));
    const { showFailureNotice } = renderRoutes({ waitingRoutes: [rafa] });
    fireEvent.click(routeMenu("Rafa"));
    fireEvent.click(screen.getByRole("menuitem", { name: "Forçar despacho" }));
    fireEvent.click(screen.getByRole("button", { name: "Forçar despacho" }));
    await waitFor(() => {
      expect(showFailureNotice).toHaveBeenCalledWith(
        "O despacho não foi forçado",
        new Error("Não foi possível forçar o despacho."),
      );
    });
  });

  it("sends nothing when the forced dispatch is declined", () => {
    const network = stubFetch(() => jsonResponse(200, {}));
    renderRoutes({ waitingRoutes: [rafa] });
    fireEvent.click(routeMenu("Rafa"));
    fireEvent.click(screen.getByRole("menuitem", { name: "Forçar despacho" }));
    fireEvent.click(screen.getByRole("button", { name: "Voltar" }));
    expect(network.requests).toEqual([]);
  });

  it("undoes a confirmed waiting route without a problem list", async () => {
    const network = stubFetch(() => jsonResponse(200, {}));
    const { reload } = renderRoutes({ waitingRoutes: [rafa], problemOrderIds: new Set(["a"]) });
    fireEvent.click(routeMenu("Rafa"));
    fireEvent.click(screen.getByRole("menuitem", { name: "Desfazer rota" }));
    const dialog = screen.getByRole("alertdialog", { name: "Desfazer esta rota?" });
    expect(within(dialog).queryByText("Problema aberto")).toBeNull();
    fireEvent.click(within(dialog).getByRole("button", { name: "Desfazer rota" }));
    await waitFor(() => {
      expect(reload).toHaveBeenCalled();
    });
    expect(network.requests.map((r) => [r.method, r.path])).toEqual([
      ["PATCH", "/route/r1/cancel"],
    ]);
  });
});
