// The held-orders window as the dashboard runs it: opened from its banner or by opening a shift,
// closed by itself once nothing waits for a decision.
import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { jsonResponse, type SeenRequest } from "../../test/http";
import {
  openShift,
  renderDashboard,
  signInToDashboard,
  storeService,
} from "../testing/dashboardFixture";
import { dashboardChannel as channel } from "../testing/fakeRealtime";
import heldAfterAccept from "./testing/heldAfterAccept.json";

vi.mock("../../frame/documentNavigation", () => ({
  loadDocumentAt: vi.fn(),
  reloadDocument: vi.fn(),
}));
vi.mock("../../service/realtime", () => import("../testing/fakeRealtime"));

const WINDOW = "Pedidos do iFood fora do turno";
const [, pickup, scheduled] = [heldAfterAccept[0], heldAfterAccept[1], heldAfterAccept[3]];

/** A store holding `held`; placing moves an order into the shift, discarding drops it. */
function heldStore(held: unknown[], shiftOpen: boolean) {
  const state = { held: [...held] as { id: string }[] };
  const drop = (request: SeenRequest) => {
    const id = request.path.split("/")[3];
    state.held = state.held.filter((order) => order.id !== id);
    return jsonResponse(200, {});
  };
  const store = storeService({
    "GET /order/held": () => jsonResponse(200, state.held),
    [`POST /order/held/${pickup?.id ?? ""}/dispatch`]: drop,
    [`POST /order/held/${pickup?.id ?? ""}/discard`]: drop,
    "POST /shift/open": () => {
      store.state.shift = openShift;
      return jsonResponse(201, openShift);
    },
  });
  if (shiftOpen) store.state.shift = openShift;
  return { state, handler: store.handler };
}

const reads = (network: { requests: SeenRequest[] }, path: string) =>
  network.requests.filter((request) => request.method === "GET" && request.path.startsWith(path))
    .length;

async function openTheShift() {
  const user = userEvent.setup();
  await user.click(await screen.findByRole("button", { name: "Abrir turno" }));
  await user.click(
    within(screen.getByRole("alertdialog", { name: "Abrir turno?" })).getByRole("button", {
      name: "Abrir turno",
    }),
  );
}

beforeEach(() => {
  signInToDashboard("CASHIER");
});

describe("held orders on the dashboard", () => {
  it("opens the window from the banner, and closes it once the last decision is made", async () => {
    const store = heldStore([pickup, scheduled], true);
    const network = renderDashboard(store.handler);
    act(() => channel.current?.serverSays("connect"));
    const banner = (
      await screen.findByText("1 pedido do iFood recebido com o turno fechado, aguardando decisão")
    ).closest("div") as HTMLElement;
    expect(screen.queryByRole("dialog", { name: WINDOW })).toBeNull();

    const user = userEvent.setup();
    await user.click(within(banner).getByRole("button", { name: "Ver pedidos" }));
    const window = screen.getByRole("dialog", { name: WINDOW });
    // The scheduled order waits for its time and is not asked about.
    expect(within(window).getAllByRole("listitem")).toHaveLength(1);
    const dataLoads = reads(network, "/order/shift/");
    await user.click(within(window).getByRole("button", { name: "Colocar em Pedidos iFood" }));

    await waitFor(() => {
      expect(screen.queryByRole("dialog", { name: WINDOW })).toBeNull();
    });
    expect(reads(network, "/order/shift/")).toBeGreaterThan(dataLoads);
    expect(
      screen.queryByText("1 pedido do iFood recebido com o turno fechado, aguardando decisão"),
    ).toBeNull();
  });

  it("opens the window by itself right after a shift is opened with orders waiting", async () => {
    const store = heldStore([pickup, scheduled], false);
    renderDashboard(store.handler);
    await openTheShift();
    const window = await screen.findByRole("dialog", { name: WINDOW });
    expect(within(window).getByRole("listitem", { name: "#4822" })).toBeInTheDocument();
    expect(screen.getByRole("heading", { name: /^Pendentes/ })).toBeInTheDocument();

    const user = userEvent.setup();
    await user.click(within(window).getByRole("button", { name: "Fechar" }));
    expect(screen.queryByRole("dialog", { name: WINDOW })).toBeNull();
    expect(screen.getByRole("button", { name: "Ver pedidos" })).toBeInTheDocument();
  });

  it("does not open the window after opening a shift when nothing waits for a decision", async () => {
    const store = heldStore([scheduled], false);
    const network = renderDashboard(store.handler);
    await openTheShift();
    expect(await screen.findByRole("heading", { name: /^Pendentes/ })).toBeInTheDocument();
    await waitFor(() => {
      expect(reads(network, "/order/held")).toBeGreaterThanOrEqual(2);
    });
    expect(screen.queryByRole("dialog", { name: WINDOW })).toBeNull();
  });

  it("closes by itself when the orders are resolved elsewhere, and stays closed for later ones", async () => {
    const store = heldStore([pickup], true);
    renderDashboard(store.handler);
    act(() => channel.current?.serverSays("connect"));
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Ver pedidos" }));
    expect(screen.getByRole("dialog", { name: WINDOW })).toBeInTheDocument();

    store.state.held = [];
    act(() => channel.current?.serverSays("held_updated"));
    await waitFor(() => {
      expect(screen.queryByRole("dialog", { name: WINDOW })).toBeNull();
    });

    store.state.held = [pickup as { id: string }];
    act(() => channel.current?.serverSays("held_updated"));
    expect(await screen.findByRole("button", { name: "Ver pedidos" })).toBeInTheDocument();
    expect(screen.queryByRole("dialog", { name: WINDOW })).toBeNull();
  });
});
