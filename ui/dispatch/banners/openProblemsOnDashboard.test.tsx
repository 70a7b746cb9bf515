// The problems banner as the dashboard runs it: its reloads and the problem photo viewer.
import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { jsonResponse, type FetchHandler } from "../../test/http";
import {
  openShift,
  renderDashboard as renderPage,
  signInToDashboard,
  storeService,
} from "../testing/dashboardFixture";
import { dashboardChannel as channel } from "../testing/fakeRealtime";

vi.mock("../../frame/documentNavigation", () => ({
  loadDocumentAt: vi.fn(),
  reloadDocument: vi.fn(),
}));
vi.mock("../../service/realtime", () => import("../testing/fakeRealtime"));

const ROW = "Problema com a entrega #A-12/3";

function openProblem() {
  return {
    id: "p1",
    status: "OPEN",
    reason: "CUSTOMER_NOT_FOUND",
    note: "Ninguém atende o interfone.",
    reportedAt: new Date(Date.now() - 2 * 60_000).toISOString(),
    returnAvailableAt: new Date(Date.now() + 8 * 60_000).toISOString(),
    hasPhoto: true,
    motoboy: { id: "m1", name: "Carlos", phone: "11923456789" },
    orders: [{ id: "o1", displayId: "A-12/3" }],
  };
}

/** An open shift with one open problem; every other read answers empty. */
function problemService() {
  const state = { problems: [openProblem()] };
  const store = storeService({
    "GET /order/delivery-problems": () => jsonResponse(200, { problems: state.problems }),
    "GET /order/delivery-problem/p1/photo": () =>
      jsonResponse(404, {
        message: "A foto desta entrega já foi apagada.",
        code: "PHOTO_GONE",
      }),
    "POST /order/delivery-problem/p1/allow-return": () => {
      state.problems = state.problems.map((problem) => ({
        ...problem,
        returnAvailableAt: new Date().toISOString(),
      }));
      return new Response(null, { status: 204 });
    },
  });
  store.state.shift = openShift;
  return { state, handler: store.handler };
}

/** The page with its channel connected, as the banner first shows. */
function renderDashboard(handler: FetchHandler) {
  const network = renderPage(handler);
  act(() => channel.current?.serverSays("connect"));
  return network;
}

beforeEach(() => {
  signInToDashboard("CASHIER");
});

afterEach(() => {
  vi.unstubAllGlobals();
});

describe("open problems on the dashboard", () => {
  it("stops offering a problem photo once the viewer found it deleted", async () => {
    const network = renderDashboard(problemService().handler);
    const user = userEvent.setup();
    const row = await screen.findByRole("group", { name: ROW });
    expect(row).toHaveTextContent(
      "Carlos · problema na entrega #A-12/3: Cliente não encontrado · há 2 min",
    );

    await user.click(within(row).getByRole("button", { name: "Ver foto" }));
    const viewer = await screen.findByRole("dialog", { name: "Foto do problema" });
    expect(await within(viewer).findByRole("alert")).toHaveTextContent(
      "A foto desta entrega já foi apagada.",
    );
    expect(within(viewer).queryByRole("button", { name: "Tentar novamente" })).toBeNull();
    expect(network.requests.filter((r) => r.path.endsWith("/photo")).map((r) => r.path)).toEqual([
      "/order/delivery-problem/p1/photo",
    ]);

    await user.click(within(viewer).getByRole("button", { name: "Fechar" }));
    expect(screen.queryByRole("dialog", { name: "Foto do problema" })).toBeNull();
    expect(
      within(screen.getByRole("group", { name: ROW })).queryByRole("button", { name: "Ver foto" }),
    ).toBeNull();
  });

  it("allows the return and reloads the dashboard data", async () => {
    const service = problemService();
    const network = renderDashboard(service.handler);
    const user = userEvent.setup();
    const row = await screen.findByRole("group", { name: ROW });

    await user.click(within(row).getByRole("button", { name: "Liberar volta" }));
    expect(await within(row).findByText("Volta liberada")).toBeInTheDocument();
    // The data is read again after the allow, not only by the channel's own reloads.
    const paths = () => network.requests.map((r) => `${r.method} ${r.path}`);
    await waitFor(() => {
      expect(paths().lastIndexOf("GET /order/delivery-problems")).toBeGreaterThan(
        paths().indexOf("POST /order/delivery-problem/p1/allow-return"),
      );
    });
    expect(
      network.requests.filter((r) => r.method === "POST").map((r) => [r.path, r.body]),
    ).toEqual([["/order/delivery-problem/p1/allow-return", undefined]]);
  });
});
