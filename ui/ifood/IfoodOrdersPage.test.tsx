import { act, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { openShift, signInToDashboard, storeService } from "../dispatch/testing/dashboardFixture";
import { dashboardChannel as channel } from "../dispatch/testing/fakeRealtime";
import { ConfirmProvider } from "../frame/confirm/ConfirmProvider";
import { deferred, jsonResponse, stubFetch, type Answer, type SeenRequest } from "../test/http";
import { IfoodOrdersPage } from "./IfoodOrdersPage";
import { rawHeldOrder, rawIfoodOrder, rawRoute } from "./orders/testing/ifoodFixtures";

vi.mock("../frame/documentNavigation", () => ({
  loadDocumentAt: vi.fn(),
  reloadDocument: vi.fn(),
}));
vi.mock("../service/realtime", () => import("../dispatch/testing/fakeRealtime"));

type Overrides = Record<string, (request: SeenRequest) => Answer>;

const ago = (ms: number) => new Date(Date.now() - ms).toISOString();

/** A store with an open shift; `lists` are what the iFood page reads, changeable between loads. */
function ifoodStore(overrides: Overrides = {}) {
  const lists = {
    orders: [] as unknown[],
    routes: [] as unknown[],
    held: [] as unknown[],
    disputes: [] as unknown[] | Answer,
  };
  const { state, handler } = storeService({
    "GET /route/shift/s1": () => jsonResponse(200, lists.routes),
    "GET /order/held": () => jsonResponse(200, lists.held),
    "GET /order/disputes/open": () =>
      Array.isArray(lists.disputes) ? jsonResponse(200, lists.disputes) : lists.disputes,
    ...overrides,
  });
  state.shift = openShift;
  return { state, lists, handler };
}

function renderPage(handler: (request: SeenRequest) => Answer) {
  const network = stubFetch(handler);
  render(
    <ConfirmProvider>
      <MemoryRouter initialEntries={["/pedidos-ifood"]}>
        <IfoodOrdersPage />
      </MemoryRouter>
    </ConfirmProvider>,
  );
  const count = (method: string, path: string) =>
    network.requests.filter((request) => request.method === method && request.path === path).length;
  return { network, count };
}

const column = (title: string) => screen.getByRole("region", { name: title });
const card = (scope: HTMLElement, name: string) => within(scope).getByRole("article", { name });
const ordersRead = (count: (method: string, path: string) => number) =>
  count("GET", "/order/shift/s1?includeHeld=true");

beforeEach(() => {
  signInToDashboard("CASHIER");
});

afterEach(() => {
  vi.useRealTimers();
});

describe("IfoodOrdersPage", () => {
  it("puts the shift's iFood orders and the held orders in their columns", async () => {
    const store = ifoodStore();
    const routed = rawIfoodOrder("o12", { status: "DISPATCHED", createdAt: ago(600_000) });
    store.state.orders = [
      rawIfoodOrder("o11", { ifoodConfirmedAt: null, createdAt: ago(60_000) }),
      routed,
      rawIfoodOrder("o13", {
        fulfillment: "PICKUP",
        ifoodConcludedAt: ago(1_000),
        createdAt: ago(900_000),
      }),
      { ...rawIfoodOrder("o14"), source: "MANUAL" },
      rawIfoodOrder("o15", { status: "CANCELLED", createdAt: ago(1_200_000) }),
    ];
    store.lists.routes = [rawRoute("r1", [routed])];
    store.lists.held = [
      rawHeldOrder("h21", { receivedAt: ago(30_000) }),
      rawHeldOrder("h22", { ifoodOrderId: "ifood-o12" }),
    ];
    renderPage(store.handler);

    await screen.findByRole("article", { name: "#11" });
    expect(screen.getByRole("heading", { name: "Pedidos iFood" })).toBeInTheDocument();
    const fresh = column("Novo");
    expect(
      within(fresh)
        .getAllByRole("article")
        .map((item) => item.getAttribute("aria-label")),
    ).toEqual(["#21", "#11"]);
    expect(within(fresh).getByRole("heading")).toHaveTextContent("Novo 2");
    expect(within(column("Em preparo")).getByText("Nenhum pedido em preparo.")).toBeInTheDocument();
    expect(card(column("Despachado"), "#12")).toHaveTextContent("Motoboy Carlos Motoboy");
    expect(card(column("Entregue"), "#13")).toHaveTextContent("Retirada");
    expect(card(column("Cancelado"), "#15")).toBeInTheDocument();
    expect(screen.queryByRole("article", { name: "#14" })).toBeNull();
    expect(screen.getByRole("link", { name: "Voltar ao painel" })).toHaveAttribute(
      "href",
      "/dashboard",
    );
  });

  it("selects a card for the details panel and clears it on a second click", async () => {
    const store = ifoodStore({
      "GET /order/o12/ifood-details": () => jsonResponse(200, { customer: null }),
    });
    store.state.orders = [rawIfoodOrder("o12")];
    renderPage(store.handler);
    const order = await screen.findByRole("button", { name: /#12/ });
    expect(screen.getByText("Nenhum pedido selecionado.")).toBeInTheDocument();
    await userEvent.click(order);
    const panel = screen.getByRole("complementary", { name: "Detalhe do pedido" });
    expect(within(panel).getByRole("heading", { name: "#12" })).toBeInTheDocument();
    expect(order).toHaveAttribute("aria-pressed", "true");
    await userEvent.click(order);
    expect(within(panel).getByText("Nenhum pedido selecionado.")).toBeInTheDocument();
  });

  it("offers 'Já aceitei no Gestor' two minutes after the order was created, with no other event", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "Date"], shouldAdvanceTime: true });
    const store = ifoodStore();
    const createdAt = Date.now() - 90_000;
    store.state.orders = [
      rawIfoodOrder("o11", {
        ifoodConfirmedAt: null,
        createdAt: new Date(createdAt).toISOString(),
      }),
    ];
    renderPage(store.handler);
    const order = await screen.findByRole("article", { name: "#11" });
    expect(within(order).getByText("Aguardando confirmação no Gestor")).toBeInTheDocument();
    // The page's effects (its clock among them) run before time is moved on.
    await act(() => Promise.resolve());
    act(() => {
      vi.advanceTimersByTime(createdAt + 120_000 - Date.now() - 100);
    });
    expect(within(order).queryByRole("button", { name: "Já aceitei no Gestor" })).toBeNull();
    act(() => {
      vi.advanceTimersByTime(200);
    });
    expect(within(order).getByRole("button", { name: "Já aceitei no Gestor" })).toBeEnabled();
  });

  it("states the Gestor acceptance after asking, and reloads whatever the answer", async () => {
    const store = ifoodStore({
      "POST /order/o11/gestor-accepted": () => jsonResponse(500, { message: "" }),
    });
    store.state.orders = [
      rawIfoodOrder("o11", { ifoodConfirmedAt: null, createdAt: ago(300_000) }),
    ];
    const { count } = renderPage(store.handler);
    const order = await screen.findByRole("article", { name: "#11" });
    await userEvent.click(within(order).getByRole("button", { name: "Já aceitei no Gestor" }));
    const question = screen.getByRole("alertdialog", { name: "Informar aceite no Gestor?" });
    const reads = ordersRead(count);
    await userEvent.click(within(question).getByRole("button", { name: "Informar aceite" }));
    expect(await within(order).findByRole("alert")).toHaveTextContent(
      "Não foi possível informar o aceite.",
    );
    await waitFor(() => {
      expect(ordersRead(count)).toBeGreaterThan(reads);
    });
  });

  it("shows the ready notice as done with its time before the reload brings it", async () => {
    // The clock stands still, so the time shown is known.
    vi.useFakeTimers({ toFake: ["Date"], now: new Date(2026, 2, 10, 19, 42, 10) });
    const sent = deferred<Response>();
    const store = ifoodStore({ "POST /order/o13/ifood-ready": () => sent.promise });
    store.state.orders = [rawIfoodOrder("o13", { fulfillment: "IFOOD_DELIVERY" })];
    const { count } = renderPage(store.handler);
    const order = await screen.findByRole("article", { name: "#13" });
    await userEvent.click(within(order).getByRole("button", { name: "Avisar pedido pronto" }));
    expect(within(order).getByRole("button", { name: "Avisando…" })).toBeDisabled();
    const reads = ordersRead(count);
    sent.resolve(jsonResponse(204));
    expect(await within(order).findByText("Pronto avisado às 19:42")).toBeInTheDocument();
    expect(within(order).queryByRole("button", { name: "Avisar pedido pronto" })).toBeNull();
    await waitFor(() => {
      expect(ordersRead(count)).toBe(reads + 1);
    });
  });

  it("reloads on the channel's events and keeps the negotiation badges when their read fails", async () => {
    const store = ifoodStore();
    store.state.orders = [rawIfoodOrder("o12")];
    store.lists.disputes = [{ id: "d1", displayId: "12", orderId: "o12", expiresAt: null }];
    const { count } = renderPage(store.handler);
    const order = await screen.findByRole("article", { name: "#12" });
    await within(order).findByText("Negociação aberta");
    store.lists.disputes = jsonResponse(503, { message: "Falhou." });
    store.state.orders = [rawIfoodOrder("o12", { status: "DISPATCHED" })];
    const reads = ordersRead(count);
    act(() => {
      channel.current?.serverSays("dashboard_updated");
    });
    const moved = await within(column("Despachado")).findByRole("article", { name: "#12" });
    expect(within(moved).getByText("Negociação aberta")).toBeInTheDocument();
    for (const event of ["new_order", "held_updated"]) {
      act(() => {
        channel.current?.serverSays(event);
      });
    }
    await waitFor(() => {
      expect(ordersRead(count)).toBe(reads + 3);
    });
  });

  it("keeps the lists beside the error of a failed load", async () => {
    let fail = false;
    const store = ifoodStore({
      "GET /route/shift/s1": () =>
        fail ? jsonResponse(500, { message: "Rotas indisponíveis." }) : jsonResponse(200, []),
    });
    store.state.orders = [rawIfoodOrder("o12")];
    renderPage(store.handler);
    await screen.findByRole("article", { name: "#12" });
    fail = true;
    act(() => {
      channel.current?.serverSays("new_order");
    });
    expect(await screen.findByText("Rotas indisponíveis.")).toBeInTheDocument();
    expect(screen.getByRole("article", { name: "#12" })).toBeInTheDocument();
  });

  it("shows the offline banner once the channel stays down past its grace, keeping the columns", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"], shouldAdvanceTime: true });
    const store = ifoodStore();
    store.state.orders = [rawIfoodOrder("o12")];
    renderPage(store.handler);
    await screen.findByRole("article", { name: "#12" });
    expect(
      screen.queryByText(/Sem conexão com o servidor. Os pedidos continuam visíveis/),
    ).toBeNull();
    act(() => {
      vi.advanceTimersByTime(5_000);
    });
    expect(
      screen.getByText(
        "Sem conexão com o servidor. Os pedidos continuam visíveis, mas as mudanças de etapa só chegam quando a conexão voltar.",
      ),
    ).toBeInTheDocument();
    expect(screen.getByRole("article", { name: "#12" })).toBeInTheDocument();
  });

  it("opens the cancellation request from the details panel and reloads after it", async () => {
    const store = ifoodStore({
      "GET /order/o12/ifood-details": () => jsonResponse(200, { customer: null }),
      "GET /order/o12/cancellation-reasons": () =>
        jsonResponse(200, [{ cancelCodeId: "503", description: "Item indisponível" }]),
      "POST /order/o12/request-cancellation": () => jsonResponse(204),
    });
    store.state.orders = [rawIfoodOrder("o12")];
    const { count } = renderPage(store.handler);
    act(() => {
      channel.current?.serverSays("connect");
    });
    await userEvent.click(await screen.findByRole("button", { name: /#12/ }));
    await userEvent.click(screen.getByRole("button", { name: "Solicitar cancelamento" }));
    const dialog = screen.getByRole("dialog", { name: "Solicitar cancelamento" });
    await userEvent.selectOptions(await within(dialog).findByLabelText("Motivo"), "503");
    await userEvent.click(within(dialog).getByRole("button", { name: "Solicitar cancelamento" }));
    const question = screen.getByRole("alertdialog", { name: "Solicitar cancelamento no iFood?" });
    const reads = ordersRead(count);
    await userEvent.click(within(question).getByRole("button", { name: "Solicitar cancelamento" }));
    await within(dialog).findByText("Solicitação enviada. Aguardando o iFood.");
    await waitFor(() => {
      expect(ordersRead(count)).toBe(reads + 1);
    });
    await userEvent.click(within(dialog).getByRole("button", { name: "Fechar" }));
    expect(screen.queryByRole("dialog", { name: "Solicitar cancelamento" })).toBeNull();
  });

  it("says no shift is open and lists the orders held meanwhile", async () => {
    const store = ifoodStore();
    store.state.shift = null;
    store.lists.held = [rawHeldOrder("h21")];
    const { count } = renderPage(store.handler);
    expect(await screen.findByText("Nenhum turno aberto para esta loja.")).toBeInTheDocument();
    const held = screen.getByRole("region", { name: "Pedidos do iFood na espera" });
    expect(await within(held).findByText("#21")).toBeInTheDocument();
    expect(count("GET", "/route/shift/s1")).toBe(0);
  });

  it("shows a failed shift read with a retry that brings the page", async () => {
    let shiftFails = true;
    const store = ifoodStore({
      "GET /shift/current": () =>
        shiftFails
          ? jsonResponse(500, { message: "Serviço fora do ar." })
          : jsonResponse(200, openShift),
    });
    store.state.orders = [rawIfoodOrder("o12")];
    renderPage(store.handler);
    expect(await screen.findByText("Não foi possível carregar o turno")).toBeInTheDocument();
    expect(screen.getByRole("alert")).toHaveTextContent("Serviço fora do ar.");
    expect(screen.getByRole("heading", { name: "Pedidos iFood" })).toBeInTheDocument();
    shiftFails = false;
    await userEvent.click(screen.getByRole("button", { name: "Tentar novamente" }));
    expect(await screen.findByRole("article", { name: "#12" })).toBeInTheDocument();
  });
});
