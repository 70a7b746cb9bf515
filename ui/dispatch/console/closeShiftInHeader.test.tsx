import { act, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { rawClosedShifts, rawFinalReport } from "../../shift/report/testing/reportFixtures";
import { jsonResponse } from "../../test/http";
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

describe("Fechar turno in the console's header", () => {
  beforeEach(() => {
    signInToDashboard("CASHIER");
  });

  it("waits for the channel, closes the shift, keeps the console under the report and then shows the pre-open screen", async () => {
    const service = storeService({
      "GET /shift/s1/daily-rates": () =>
        jsonResponse(200, [
          { motoboyId: "m1", name: "Ana", dailyRate: 50, storeDefaultDailyRate: null },
        ]),
      "PATCH /shift/s1/close": () => {
        service.state.shift = null;
        return jsonResponse(200, rawFinalReport);
      },
      "GET /shift/closed": () =>
        jsonResponse(200, [{ ...(rawClosedShifts as object[])[0], id: "s1" }]),
    });
    service.state.shift = openShift;
    const network = renderDashboard(service.handler);
    const button = await screen.findByRole("button", { name: "Fechar turno" });
    expect(button).toBeDisabled();
    act(() => {
      channel.current?.serverSays("connect");
    });
    await waitFor(() => {
      expect(button).toBeEnabled();
    });
    expect(button).toHaveAccessibleDescription(/^Turno aberto desde \d\d:\d\d$/);
    const user = userEvent.setup();
    await user.click(button);
    const question = await screen.findByRole("alertdialog", { name: "Fechar turno?" });
    await user.click(within(question).getByRole("button", { name: "Fechar turno" }));
    const report = await screen.findByRole("dialog", { name: "Relatório do turno" });
    // The service announces the change; the console stays under the report.
    act(() => {
      channel.current?.serverSays("shift_changed");
    });
    await waitFor(() => {
      expect(network.requests.filter((r) => r.path === "/shift/current").length).toBeGreaterThan(1);
    });
    expect(screen.getByRole("dialog", { name: "Relatório do turno" })).toBeInTheDocument();
    await user.click(within(report).getByRole("button", { name: "Fechar" }));
    expect(await screen.findByRole("button", { name: "Abrir turno" })).toBeInTheDocument();
  });
});
