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

vi.mock("../../frame/documentNavigation", () => ({
  loadDocumentAt: vi.fn(),
  reloadDocument: vi.fn(),
}));
vi.mock("../../service/realtime", () => import("../testing/fakeRealtime"));

const onShift = (motoboyId: string, name: string, busy: boolean) => ({
  motoboyId,
  name,
  phone: null,
  busy,
  adjustmentsCount: 0,
  removable: true,
  removalBlockedReason: null,
});

const reads = (network: { requests: SeenRequest[] }, prefix: string) =>
  network.requests.filter((request) => request.path.startsWith(prefix)).length;

describe("the courier list in the console's header", () => {
  beforeEach(() => {
    signInToDashboard("CASHIER");
  });

  it("shows the loaded roster and reloads the dashboard after scheduling", async () => {
    let roster = [onShift("m1", "Ana", true), onShift("m2", "Bia", false)];
    const service = storeService({
      "GET /store/me": () =>
        jsonResponse(200, { name: "Pizzaria Taubaté", askDailyRateOnSchedule: false }),
      "GET /shift/s1/motoboys": () => jsonResponse(200, roster),
      "GET /motoboy/schedule-candidates": () => jsonResponse(200, [{ id: "m3", name: "Caio" }]),
      "POST /shift/s1/motoboy": () => {
        roster = [...roster, onShift("m3", "Caio", false)];
        return jsonResponse(201, {});
      },
    });
    service.state.shift = openShift;
    const network = renderDashboard(service.handler);
    const toggle = await screen.findByRole("button", { name: "1 livre de 2" });
    act(() => {
      channel.current?.serverSays("connect");
    });
    const user = userEvent.setup();
    await user.click(toggle);
    const panel = screen.getByRole("region", { name: "Escala do turno" });
    expect(
      within(panel).getByRole("checkbox", { name: "Perguntar a diária ao escalar" }),
    ).not.toBeChecked();
    await waitFor(() => {
      expect(within(panel).getByRole("button", { name: "+ Escalar motoboy" })).toBeEnabled();
    });
    const loads = reads(network, "/shift/s1/motoboys");
    await user.click(within(panel).getByRole("button", { name: "+ Escalar motoboy" }));
    await user.click(await screen.findByRole("button", { name: /Caio/ }));
    expect(await screen.findByRole("button", { name: "2 livres de 3" })).toBeInTheDocument();
    expect(reads(network, "/shift/s1/motoboys")).toBeGreaterThan(loads);
    expect(screen.queryByRole("dialog", { name: "Escalar motoboy" })).not.toBeInTheDocument();
  });
});
