import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { loadDocumentAt } from "../frame/documentNavigation";
import { closeRealtimeChannel } from "../service/realtime";
import { deferred, jsonResponse, type SeenRequest } from "../test/http";
import {
  openShift as shift,
  renderDashboard,
  signInToDashboard,
  storeService,
} from "./testing/dashboardFixture";
import { dashboardChannel as channel } from "./testing/fakeRealtime";

vi.mock("../frame/documentNavigation", () => ({
  loadDocumentAt: vi.fn(),
  reloadDocument: vi.fn(),
}));
vi.mock("../service/realtime", () => import("./testing/fakeRealtime"));

const order = (id: string) => ({
  id,
  displayId: id,
  source: "MANUAL",
  status: "PENDING",
  streetName: "Rua A",
  streetNumber: "1",
  neighborhood: "Centro",
  createdAt: new Date().toISOString(),
});

const reads = (network: { requests: SeenRequest[] }, prefix: string) =>
  network.requests.filter((request) => request.path.startsWith(prefix)).length;

describe("DashboardPage", () => {
  beforeEach(() => {
    signInToDashboard("OWNER");
  });

  it("shows the store's name and the signed-in user's name and role", async () => {
    renderDashboard(storeService().handler);
    expect(await screen.findByText("Pizzaria Taubaté")).toBeInTheDocument();
    expect(await screen.findByText("Dono Demo")).toBeInTheDocument();
    expect(screen.getByText("Proprietário")).toBeInTheDocument();
  });

  it("tolerates a failed store read", async () => {
    const { handler } = storeService({
      "GET /store/me": () => jsonResponse(500, { message: "Falhou." }),
    });
    renderDashboard(handler);
    expect(await screen.findByText("Dono Demo")).toBeInTheDocument();
    expect(
      await screen.findByText("Não foi possível carregar as faixas de taxa."),
    ).toBeInTheDocument();
  });

  it("asks before signing out, then closes the channel, signs out on the service and loads the sign-in page", async () => {
    const network = renderDashboard(storeService().handler);
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Sair" }));
    const dialog = screen.getByRole("alertdialog", { name: "Sair do painel?" });
    await user.click(within(dialog).getByRole("button", { name: "Voltar" }));
    expect(loadDocumentAt).not.toHaveBeenCalled();

    await user.click(screen.getByRole("button", { name: "Sair" }));
    await user.click(
      within(screen.getByRole("alertdialog", { name: "Sair do painel?" })).getByRole("button", {
        name: "Sair",
      }),
    );
    await waitFor(() => {
      expect(loadDocumentAt).toHaveBeenCalledWith("/login");
    });
    expect(closeRealtimeChannel).toHaveBeenCalled();
    expect(network.requests.find((request) => request.path === "/auth/logout")?.body).toEqual({
      refreshToken: "refresh-1",
    });
    expect(window.sessionStorage.getItem("refreshToken")).toBeNull();
  });

  it("opens a shift from the pre-open screen after the confirmation and shows the console", async () => {
    const service = storeService({
      "POST /shift/open": () => {
        service.state.shift = shift;
        return jsonResponse(201, shift);
      },
    });
    const network = renderDashboard(service.handler);
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Abrir turno" }));
    const dialog = screen.getByRole("alertdialog", { name: "Abrir turno?" });
    expect(dialog).toHaveTextContent(
      "Os pedidos do iFood passam a entrar no painel até o turno ser fechado.",
    );
    await user.click(within(dialog).getByRole("button", { name: "Abrir turno" }));
    expect(await screen.findByLabelText("0 entregas")).toBeInTheDocument();
    expect(screen.getByRole("heading", { name: /^Pendentes/ })).toBeInTheDocument();
    expect(screen.getByRole("region", { name: "Mapa" })).toBeInTheDocument();
    expect(screen.getByRole("heading", { name: "Em rota" })).toBeInTheDocument();
    // The open shift's header offers closing it.
    expect(screen.getByRole("button", { name: "Fechar turno" })).toBeInTheDocument();
    expect(
      network.requests.filter((r) => r.method === "POST" && r.path === "/shift/open"),
    ).toHaveLength(1);
  });

  it("a shift opened elsewhere first is read instead of shown as an error", async () => {
    const service = storeService({
      "POST /shift/open": () => {
        service.state.shift = shift;
        return jsonResponse(409, {
          message: "Já existe um turno aberto nesta loja. Atualize a tela para vê-lo.",
        });
      },
    });
    renderDashboard(service.handler);
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Abrir turno" }));
    await user.click(
      within(screen.getByRole("alertdialog")).getByRole("button", { name: "Abrir turno" }),
    );
    expect(await screen.findByLabelText("0 entregas")).toBeInTheDocument();
    expect(screen.queryByText(/Já existe um turno aberto/)).not.toBeInTheDocument();
  });

  it("shows any other refusal under the card", async () => {
    const { handler } = storeService({
      "POST /shift/open": () => jsonResponse(403, { message: "Sem permissão para abrir o turno." }),
    });
    renderDashboard(handler);
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Abrir turno" }));
    await user.click(
      within(screen.getByRole("alertdialog")).getByRole("button", { name: "Abrir turno" }),
    );
    expect(await screen.findByRole("alert")).toHaveTextContent("Sem permissão para abrir o turno.");
  });

  it("reloads the console's data on connect, new_order and dashboard_updated, and the shift on shift_changed", async () => {
    const service = storeService();
    service.state.shift = shift;
    const network = renderDashboard(service.handler);
    expect(await screen.findByLabelText("0 entregas")).toBeInTheDocument();
    expect(channel.current?.connectCalls).toBeGreaterThan(0);

    service.state.orders = [order("1")];
    act(() => channel.current?.serverSays("connect"));
    expect(await screen.findByLabelText("1 entrega")).toBeInTheDocument();
    service.state.orders = [order("1"), order("2")];
    act(() => channel.current?.serverSays("new_order"));
    expect(await screen.findByLabelText("2 entregas")).toBeInTheDocument();
    service.state.orders = [order("1"), order("2"), order("3")];
    act(() => channel.current?.serverSays("dashboard_updated"));
    expect(await screen.findByLabelText("3 entregas")).toBeInTheDocument();

    service.state.shift = null;
    const shiftReads = reads(network, "/shift/current");
    act(() => channel.current?.serverSays("shift_changed"));
    expect(await screen.findByRole("button", { name: "Abrir turno" })).toBeInTheDocument();
    expect(reads(network, "/shift/current")).toBe(shiftReads + 1);
  });

  it("refreshes the shift, the held list and the data at once, ignoring a second press while it runs", async () => {
    let gate: Promise<void> | null = null;
    const service = storeService({
      "GET /shift/current": () =>
        (gate ?? Promise.resolve()).then(() => jsonResponse(200, service.state.shift)),
    });
    service.state.shift = shift;
    const network = renderDashboard(service.handler);
    expect(await screen.findByLabelText("0 entregas")).toBeInTheDocument();
    const counts = () =>
      ["/shift/current", "/order/held", "/order/shift/"].map((path) => reads(network, path));
    const [shiftReads = 0, heldReads = 0, dataReads = 0] = counts();
    const held = deferred<undefined>();
    gate = held.promise.then(() => undefined);
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Atualizar" }));
    await waitFor(() => {
      expect(counts()).toEqual([shiftReads + 1, heldReads + 1, dataReads + 1]);
    });
    expect(screen.getByRole("button", { name: "Atualizar" })).toBeDisabled();
    await user.click(screen.getByRole("button", { name: "Atualizar" }));
    held.resolve(undefined);
    await waitFor(() => {
      expect(screen.getByRole("button", { name: "Atualizar" })).toBeEnabled();
    });
    expect(counts()).toEqual([shiftReads + 1, heldReads + 1, dataReads + 1]);
  });

  it("shows offline and disables the iFood acceptance once the grace period is over", async () => {
    const service = storeService();
    service.state.shift = shift;
    const old = new Date(Date.now() - 5 * 60_000).toISOString();
    service.state.orders = [{ ...order("77"), source: "IFOOD", createdAt: old }];
    renderDashboard(service.handler);
    act(() => channel.current?.serverSays("connect"));
    const accept = await screen.findByRole("button", { name: "Já aceitei no Gestor" });
    expect(accept).toBeEnabled();
    expect(
      screen.getByText("1 pedido do iFood aguardando confirmação no Gestor: #77"),
    ).toBeInTheDocument();
    act(() => channel.current?.serverSays("disconnect", "transport close"));
    expect(await screen.findByText("Sem conexão")).toBeInTheDocument();
    expect(
      screen.getByText(/Sem conexão com o servidor\. Os pedidos continuam visíveis/),
    ).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Já aceitei no Gestor" })).toBeDisabled();
  });

  it("declares an order accepted in the Gestor after the confirmation, shows its refusal and reloads", async () => {
    const service = storeService({
      "POST /order/77/gestor-accepted": () =>
        jsonResponse(500, { message: "O pedido já foi cancelado." }),
    });
    service.state.shift = shift;
    service.state.orders = [
      { ...order("77"), source: "IFOOD", createdAt: new Date(Date.now() - 300_000).toISOString() },
    ];
    const network = renderDashboard(service.handler);
    act(() => channel.current?.serverSays("connect"));
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Já aceitei no Gestor" }));
    const dialog = screen.getByRole("alertdialog", { name: "Informar aceite no Gestor?" });
    const loads = reads(network, "/order/shift/");
    await user.click(within(dialog).getByRole("button", { name: "Informar aceite" }));
    expect(await screen.findByText("O pedido já foi cancelado.")).toBeInTheDocument();
    await waitFor(() => {
      expect(reads(network, "/order/shift/")).toBeGreaterThan(loads);
    });
  });

  it("shows the held-orders banner with its count and the button that opens the window", async () => {
    const service = storeService({
      "GET /order/held": () =>
        jsonResponse(200, [
          {
            id: "h1",
            reason: "NO_SHIFT",
            needsDecision: true,
            receivedAt: new Date().toISOString(),
          },
          {
            id: "h2",
            reason: "NO_SHIFT",
            needsDecision: true,
            receivedAt: new Date().toISOString(),
          },
        ]),
    });
    service.state.shift = shift;
    renderDashboard(service.handler);
    expect(
      await screen.findByText(
        "2 pedidos do iFood recebidos com o turno fechado, aguardando decisão",
      ),
    ).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Ver pedidos" })).toBeInTheDocument();
  });

  it("warns an owner whose store has a blank courier contact", async () => {
    const service = storeService({
      "GET /store/me": () => jsonResponse(200, { name: "Pizzaria", motoboyContact: " " }),
    });
    service.state.shift = shift;
    renderDashboard(service.handler);
    expect(
      await screen.findByText(/Preencha o contato para os motoboys em Configurações/),
    ).toBeInTheDocument();
  });

  it("shows the load error screen, retries with the button and by itself on the first connection", async () => {
    let failing = true;
    const service = storeService({
      "GET /shift/current": () =>
        failing ? jsonResponse(503, { message: "Serviço em manutenção." }) : jsonResponse(404, {}),
    });
    const network = renderDashboard(service.handler);
    expect(
      await screen.findByRole("heading", { name: "Não foi possível carregar o turno" }),
    ).toBeInTheDocument();
    expect(screen.getByRole("alert")).toHaveTextContent("Serviço em manutenção.");
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Tentar novamente" }));
    await waitFor(() => {
      expect(reads(network, "/shift/current")).toBe(2);
    });
    expect(
      screen.getByRole("heading", { name: "Não foi possível carregar o turno" }),
    ).toBeInTheDocument();

    failing = false;
    act(() => channel.current?.serverSays("connect"));
    expect(await screen.findByRole("button", { name: "Abrir turno" })).toBeInTheDocument();
  });
});
