// The whole dashboard over a stubbed network, as the page tests and the banner tests run it.
// The test files mock service/realtime with ./fakeRealtime and frame/documentNavigation themselves
// (vi.mock only applies in the file that calls it).
import { render } from "@testing-library/react";
import { MemoryRouter } from "react-router-dom";
import { ConfirmProvider } from "../../frame/confirm/ConfirmProvider";
import { TestSocket } from "../../service/realtimeTestSocket";
import {
  jsonResponse,
  stubFetch,
  tokenWithClaims,
  type Answer,
  type FetchHandler,
  type SeenRequest,
} from "../../test/http";
import { DashboardPage } from "../DashboardPage";
import { dashboardChannel } from "./fakeRealtime";

export const storeUsers = [
  { id: 11, name: "Caixa Demo", email: "caixa@demo.zumbra.app", role: "CASHIER" },
  { id: 12, name: "Dono Demo", email: "dono@demo.zumbra.app", role: "OWNER" },
];

export const openShift = {
  id: "s1",
  openedAt: new Date().toISOString(),
  closedAt: null,
  status: "OPEN",
};

/** A signed-in session of one of `storeUsers`, and a fresh real-time channel for the page. */
export function signInToDashboard(role: "OWNER" | "CASHIER") {
  const user = storeUsers.find((candidate) => candidate.role === role);
  dashboardChannel.current = new TestSocket();
  window.sessionStorage.setItem("token", tokenWithClaims({ sub: String(user?.id), role }));
  window.sessionStorage.setItem("refreshToken", "refresh-1");
  window.sessionStorage.setItem("role", role);
  window.sessionStorage.setItem("storeId", "1");
}

/** Answers by "METHOD /path" (no query), for the reads and writes a test looks at. */
export type Overrides = Record<string, (request: SeenRequest) => Answer>;

/** A store whose answers the test can change; anything not listed answers an empty list. */
export function storeService(overrides: Overrides = {}) {
  const state = { shift: null as typeof openShift | null, orders: [] as unknown[] };
  const handler: FetchHandler = (request) => {
    const path = request.path.split("?")[0] ?? "";
    const override = overrides[`${request.method} ${path}`];
    if (override !== undefined) return override(request);
    if (path === "/store/me") return jsonResponse(200, { id: 1, name: "Pizzaria Taubaté" });
    if (path === "/user/store") return jsonResponse(200, storeUsers);
    if (path === "/shift/current") {
      return state.shift === null
        ? jsonResponse(404, { message: "Nenhum turno." })
        : jsonResponse(200, state.shift);
    }
    if (path.startsWith("/order/shift/")) return jsonResponse(200, state.orders);
    if (path.endsWith("delivery-problems")) return jsonResponse(200, { problems: [] });
    if (path === "/auth/email-verification")
      return jsonResponse(200, { available: false, verified: false });
    if (path === "/auth/logout") return new Response(null, { status: 204 });
    return jsonResponse(200, []);
  };
  return { state, handler };
}

export function renderDashboard(handler: FetchHandler) {
  const network = stubFetch(handler);
  render(
    <ConfirmProvider>
      <MemoryRouter>
        <DashboardPage />
      </MemoryRouter>
    </ConfirmProvider>,
  );
  return network;
}
