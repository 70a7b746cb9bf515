import { fireEvent, screen, within, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { jsonResponse, stubFetch } from "../../test/http";
import type { FinishedOrder } from "../data/dashboardLists";
import { PHOTO_GONE_TEXT } from "../photos/photoLoadState";
import { makeRoute, routeOrder } from "./testing/routeFixture";
import { renderRoutes } from "./testing/renderRoutes";
import { signIn } from "./testing/signIn";

beforeEach(signIn);

afterEach(() => {
  vi.unstubAllGlobals();
});

const AT = "2026-03-10T15:30:00.000Z";
const column = () => {
  const element = document.querySelector<HTMLElement>(".routes-column");
  if (element === null) throw new Error("no routes column");
  return element;
};
const unit = (name: string) => within(column()).getByRole("article", { name });
const openRouteMenu = () => {
  fireEvent.click(within(column()).getByRole("button", { name: "Menu da rota" }));
};
const menuItem = (name: string) => screen.getByRole("menuitem", { name });

const finished = (fields: Partial<FinishedOrder> & { id: string }): FinishedOrder => ({
  ...routeOrder({ status: "DELIVERED", ...fields }),
  courierName: "Rafa",
});

const inProgress = makeRoute({
  id: "r1",
  departedAt: "2026-03-10T15:05:00.000Z",
  orders: [
    routeOrder({ id: "a", position: 1, status: "DELIVERED", deliveredAt: AT }),
    routeOrder({ id: "b", position: 2, status: "DELIVERED", deliveredAt: AT }),
    routeOrder({ id: "c", position: 3 }),
    routeOrder({ id: "d", position: 4 }),
  ],
});

describe("routes view", () => {
  it("shows the third stop as 1 with Próxima once the first two are delivered", () => {
    renderRoutes({ dispatchedRoutes: [inProgress] });
    const next = unit("#C");
    expect(within(next).getByRole("img", { name: "Parada 1" })).toHaveClass("stop-badge--next");
    expect(within(next).getByText("Próxima")).toBeInTheDocument();
    expect(within(unit("#D")).getByRole("img", { name: "Parada 2" })).not.toHaveClass(
      "stop-badge--next",
    );
    expect(within(unit("#D")).queryByText("Próxima")).toBeNull();
    expect(within(column()).getByText(/^saiu às \d\d:\d\d$/)).toBeInTheDocument();
  });

  it.each([
    ["loading", "Carregando…"],
    ["error", "Não foi possível carregar."],
  ] as const)("while %s shows the list state", (dataStatus, text) => {
    const { onRetry } = renderRoutes({ dispatchedRoutes: [inProgress], dataStatus });
    expect(within(column()).getByText(text)).toBeInTheDocument();
    expect(within(column()).queryByRole("region", { name: "Entregues" })).toBeNull();
    if (dataStatus === "error") {
      fireEvent.click(within(column()).getByRole("button", { name: "Tentar novamente" }));
      expect(onRetry).toHaveBeenCalled();
    }
  });

  it("says when nothing is out and nothing was delivered", () => {
    renderRoutes({});
    expect(within(column()).getByText("Nenhuma entrega em rota.")).toBeInTheDocument();
    expect(within(column()).getByText("Pedidos em rota aparecem aqui.")).toBeInTheDocument();
    expect(within(column()).getByText("Nenhum pedido entregue.")).toBeInTheDocument();
    expect(within(column()).queryByRole("button", { name: "Ver todas" })).toBeNull();
  });

  it("opens no menu and disables the iFood notice's button while offline", () => {
    const route = makeRoute({
      id: "r1",
      orders: [routeOrder({ id: "a", source: "MANUAL", ifoodConcludedAt: AT })],
    });
    renderRoutes({ dispatchedRoutes: [route], connected: false });
    openRouteMenu();
    fireEvent.click(within(unit("#A")).getByRole("button", { name: "Mais opções do pedido" }));
    expect(screen.queryByRole("menu")).toBeNull();
    expect(within(unit("#A")).getByRole("button", { name: "Marcar como entregue" })).toBeDisabled();
  });

  it("shows the iFood notice without its button for an order with an open problem", () => {
    const route = makeRoute({
      id: "r1",
      orders: [routeOrder({ id: "a", source: "IFOOD", ifoodConcludedAt: AT })],
    });
    renderRoutes({ dispatchedRoutes: [route], problemOrderIds: new Set(["a"]) });
    expect(
      within(unit("#A")).getByText("Concluído no iFood · falta o “Entregue” do motoboy"),
    ).toBeInTheDocument();
    expect(within(unit("#A")).queryByRole("button", { name: "Marcar como entregue" })).toBeNull();
    expect(within(unit("#A")).queryByRole("button", { name: "Mais opções do pedido" })).toBeNull();
    expect(unit("#A")).toHaveClass("route-unit--ifood");
  });

  it.each([
    [
      "the last order out (the other one cancelled)",
      true,
      [routeOrder({ id: "b", status: "CANCELLED" })],
    ],
    ["an order with another still out", false, [routeOrder({ id: "b" })]],
  ])("marking %s warns about concluding: %s", async (_case, warns, others) => {
    const network = stubFetch(() => jsonResponse(200, {}));
    const route = makeRoute({
      id: "r1",
      orders: [routeOrder({ id: "a", source: "IFOOD" }), ...others],
    });
    renderRoutes({ dispatchedRoutes: [route] });
    fireEvent.click(within(unit("#A")).getByRole("button", { name: "Mais opções do pedido" }));
    fireEvent.click(menuItem("Marcar como entregue"));
    const dialog = screen.getByRole("alertdialog", { name: "Marcar o pedido #A como entregue?" });
    expect(within(dialog).queryByText(/Sendo a última entrega/) !== null).toBe(warns);
    fireEvent.click(within(dialog).getByRole("button", { name: "Marcar como entregue" }));
    await waitFor(() => {
      expect(screen.queryByRole("alertdialog")).toBeNull();
    });
    expect(network.requests.map((r) => [r.method, r.path])).toEqual([
      ["PATCH", "/order/a/delivered"],
    ]);
  });

  it("offers Cancelar pedido for a manual order, after a divider, and opens its dialog", () => {
    renderRoutes({
      dispatchedRoutes: [makeRoute({ id: "r1", orders: [routeOrder({ id: "a" })] })],
    });
    fireEvent.click(within(unit("#A")).getByRole("button", { name: "Mais opções do pedido" }));
    const menu = screen.getByRole("menu", { name: "Mais opções do pedido" });
    expect(
      within(menu)
        .getAllByRole("menuitem")
        .map((item) => item.textContent),
    ).toEqual(["Marcar como entregue", "Cancelar pedido"]);
    fireEvent.click(menuItem("Cancelar pedido"));
    expect(screen.getByRole("alertdialog", { name: "Cancelar o pedido #A?" })).toBeInTheDocument();
    expect(screen.queryByRole("menu")).toBeNull();
  });
});

describe("route menu of a dispatched route", () => {
  it("lists its actions and closes on a press outside", () => {
    renderRoutes({ dispatchedRoutes: [inProgress] });
    openRouteMenu();
    expect(
      within(screen.getByRole("menu", { name: "Menu da rota" }))
        .getAllByRole("menuitem")
        .map((item) => item.textContent),
    ).toEqual(["Alterar rota", "Concluir rota", "Desfazer rota"]);
    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("starts editing with Alterar rota", () => {
    const { onEditRoute } = renderRoutes({ dispatchedRoutes: [inProgress] });
    openRouteMenu();
    fireEvent.click(menuItem("Alterar rota"));
    expect(onEditRoute).toHaveBeenCalledWith("r1");
  });

  it("refuses to conclude a route with an open problem, confirm disabled, sending nothing", () => {
    const network = stubFetch(() => jsonResponse(200, {}));
    renderRoutes({ dispatchedRoutes: [inProgress], problemOrderIds: new Set(["c"]) });
    openRouteMenu();
    fireEvent.click(menuItem("Concluir rota"));
    const dialog = screen.getByRole("alertdialog", { name: "Rota ainda não pode ser concluída" });
    expect(within(dialog).getByRole("button", { name: "Concluir rota" })).toBeDisabled();
    fireEvent.click(within(dialog).getByRole("button", { name: "Voltar" }));
    expect(network.requests).toEqual([]);
  });

  it("concludes a confirmed route and reloads", async () => {
    const network = stubFetch(() => jsonResponse(200, {}));
    const { reload } = renderRoutes({ dispatchedRoutes: [inProgress] });
    openRouteMenu();
    fireEvent.click(menuItem("Concluir rota"));
    const dialog = screen.getByRole("alertdialog", { name: "Concluir a rota de Rafa?" });
    expect(dialog).toHaveTextContent(
      "2 entregas ainda não foram marcadas pelo motoboy e serão registradas como entregues.",
    );
    fireEvent.click(within(dialog).getByRole("button", { name: "Concluir rota" }));
    await waitFor(() => {
      expect(reload).toHaveBeenCalled();
    });
    expect(network.requests.map((r) => [r.method, r.path])).toEqual([
      ["PATCH", "/route/r1/complete"],
    ]);
  });

  it("reports a refused conclusion in the failure notice with the service's message", async () => {
    stubFetch(() => jsonResponse(409, { message: "A rota já foi concluída." }));
    const { showFailureNotice, reload } = renderRoutes({ dispatchedRoutes: [inProgress] });
    openRouteMenu();
    fireEvent.click(menuItem("Concluir rota"));
    fireEvent.click(screen.getByRole("button", { name: "Concluir rota" }));
    await waitFor(() => {
      expect(showFailureNotice).toHaveBeenCalledWith(
        "A rota não foi concluída",
        new Error("A rota já foi concluída."),
      );
    });
    expect(reload).not.toHaveBeenCalled();
  });

  it("offers Alterar rota instead of undoing a route with a delivered order", async () => {
    const network = stubFetch(() => jsonResponse(200, {}));
    const { onEditRoute } = renderRoutes({ dispatchedRoutes: [inProgress] });
    openRouteMenu();
    fireEvent.click(menuItem("Desfazer rota"));
    const dialog = screen.getByRole("alertdialog", { name: "Esta rota não pode ser desfeita" });
    expect(dialog).toHaveTextContent("Os pedidos #A, #B já foram entregues");
    fireEvent.click(within(dialog).getByRole("button", { name: "Alterar rota" }));
    await waitFor(() => {
      expect(onEditRoute).toHaveBeenCalledWith("r1");
    });
    expect(network.requests).toEqual([]);
  });

  it("undoes a confirmed dispatched route, listing its orders under an open problem", async () => {
    const network = stubFetch(() => jsonResponse(200, {}));
    const route = makeRoute({
      id: "r2",
      orders: [routeOrder({ id: "a" }), routeOrder({ id: "b" })],
    });
    const { reload } = renderRoutes({ dispatchedRoutes: [route], problemOrderIds: new Set(["b"]) });
    openRouteMenu();
    fireEvent.click(menuItem("Desfazer rota"));
    const dialog = screen.getByRole("alertdialog", { name: "Desfazer esta rota?" });
    expect(within(dialog).getByText("Problema aberto")).toBeInTheDocument();
    expect(dialog).toHaveTextContent(
      "A taxa dessa entrega fica na Conferência, em “Entregas com ocorrência”, paga por padrão.",
    );
    fireEvent.click(within(dialog).getByRole("button", { name: "Desfazer rota" }));
    await waitFor(() => {
      expect(reload).toHaveBeenCalled();
    });
    expect(network.requests.map((r) => [r.method, r.path])).toEqual([
      ["PATCH", "/route/r2/cancel"],
    ]);
  });
});

describe("delivered orders", () => {
  const five = [
    finished({ id: "x1", status: "CANCELLED", deliveredAt: null }),
    finished({ id: "d1", deliveredAt: "2026-03-10T12:00:00.000Z" }),
    finished({ id: "d2", deliveredAt: "2026-03-10T14:00:00.000Z", hasDeliveryPhoto: true }),
    finished({ id: "d3", deliveredAt: "2026-03-10T13:00:00.000Z" }),
    finished({ id: "d4", deliveredAt: "2026-03-10T11:00:00.000Z" }),
  ];

  it("lists the 3 latest under the routes with the counts", () => {
    renderRoutes({ finishedOrders: five });
    const section = within(column()).getByRole("region", { name: "Entregues" });
    expect(within(section).getByText("4")).toBeInTheDocument();
    expect(within(section).getByText("1 cancelado")).toBeInTheDocument();
    const lines = within(section)
      .getAllByRole("listitem")
      .map((line) => line.textContent);
    expect(lines.map((line) => line.slice(0, 3))).toEqual(["#D2", "#D3", "#D1"]);
  });

  it("switches to the delivered view with Ver todas and back with Em rota", () => {
    renderRoutes({ finishedOrders: five });
    fireEvent.click(screen.getByRole("button", { name: "Ver todas" }));
    expect(column()).toHaveAccessibleName("Entregues");
    expect(within(column()).getAllByRole("article")).toHaveLength(5);
    expect(within(unit("#X1")).getByText("Cancelado")).toBeInTheDocument();
    expect(within(unit("#D2")).getByText("Com foto")).toBeInTheDocument();
    expect(within(unit("#D2")).getByText(/^Entregue às \d\d:\d\d$/)).toBeInTheDocument();
    expect(within(unit("#D1")).queryByRole("button", { name: "Mais opções do pedido" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Em rota" }));
    expect(column()).toHaveAccessibleName("Em rota");
  });

  it("follows the highlighted order between the two views", () => {
    const { rerender } = renderRoutes({ finishedOrders: five, dispatchedRoutes: [inProgress] });
    rerender({ highlightedOrderId: "d3" });
    expect(column()).toHaveAccessibleName("Entregues");
    expect(unit("#D3")).toHaveClass("delivered-card--highlighted");
    rerender({ highlightedOrderId: "c" });
    expect(column()).toHaveAccessibleName("Em rota");
    expect(unit("#C")).toHaveClass("route-unit--highlighted");
  });

  it("keeps an open mark dialog when a search switches to the delivered view", () => {
    const { rerender } = renderRoutes({ finishedOrders: five, dispatchedRoutes: [inProgress] });
    fireEvent.click(within(unit("#C")).getByRole("button", { name: "Mais opções do pedido" }));
    fireEvent.click(menuItem("Marcar como entregue"));
    rerender({ highlightedOrderId: "d3" });
    expect(column()).toHaveAccessibleName("Entregues");
    expect(
      screen.getByRole("alertdialog", { name: "Marcar o pedido #C como entregue?" }),
    ).toBeInTheDocument();
  });

  it("drops Com foto and the photo menu once the photo turns out deleted, even offline", async () => {
    stubFetch(() => jsonResponse(404, { message: "Foto não encontrada." }));
    renderRoutes({ finishedOrders: five, connected: false });
    fireEvent.click(screen.getByRole("button", { name: "Ver todas" }));
    fireEvent.click(within(unit("#D2")).getByRole("button", { name: "Mais opções do pedido" }));
    fireEvent.click(menuItem("Ver foto"));
    expect(await screen.findByText(PHOTO_GONE_TEXT)).toBeInTheDocument();
    fireEvent.keyDown(window, { key: "Escape" });
    await waitFor(() => {
      expect(within(unit("#D2")).queryByText("Com foto")).toBeNull();
    });
    expect(within(unit("#D2")).queryByRole("button", { name: "Mais opções do pedido" })).toBeNull();
  });
});
