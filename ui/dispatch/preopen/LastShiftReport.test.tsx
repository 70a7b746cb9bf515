import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import {
  rawClosedShifts,
  rawFinalReport,
  closedShift,
} from "../../shift/report/testing/reportFixtures";
import { jsonResponse } from "../../test/http";
import { dayAndTime } from "../data/timeText";
import { renderDashboard, signInToDashboard, storeService } from "../testing/dashboardFixture";

vi.mock("../../frame/documentNavigation", () => ({
  loadDocumentAt: vi.fn(),
  reloadDocument: vi.fn(),
}));
vi.mock("../../service/realtime", () => import("../testing/fakeRealtime"));

describe("the pre-open screen's last shift", () => {
  beforeEach(() => {
    signInToDashboard("CASHIER");
  });

  it("opens the shift's final report with its period, from the report the block read", async () => {
    const network = renderDashboard(
      storeService({
        "GET /shift/closed": () => jsonResponse(200, rawClosedShifts),
        [`GET /shift/${closedShift.id}/report`]: () => jsonResponse(200, rawFinalReport),
      }).handler,
    );
    const block = await screen.findByRole("region", { name: "Último turno" });
    const link = await within(block).findByRole("button", { name: "Relatório do turno" });
    expect(block).toHaveTextContent("Entregas10");
    fireEvent.click(link);

    const dialog = screen.getByRole("dialog", { name: "Relatório do turno" });
    expect(dialog).toHaveTextContent(
      `Aberto ${dayAndTime(closedShift.openedAt)} · fechado ${dayAndTime(closedShift.closedAt)}`,
    );
    expect(within(dialog).getAllByRole("heading", { level: 3 })).toHaveLength(3);
    await waitFor(() => {
      expect(within(dialog).getByRole("button", { name: "Gerar PDF de todos" })).toBeEnabled();
    });
    const reportReads = network.requests.filter((request) => request.path.endsWith("/report"));
    expect(reportReads).toHaveLength(1);

    fireEvent.click(within(dialog).getByRole("button", { name: "Fechar" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("offers no report when there is no closed shift", async () => {
    renderDashboard(storeService().handler);
    const block = await screen.findByRole("region", { name: "Último turno" });
    expect(
      await within(block).findByText("Nenhum turno fechado nos últimos 62 dias."),
    ).toBeVisible();
    expect(within(block).queryByRole("button", { name: "Relatório do turno" })).toBeNull();
  });
});
