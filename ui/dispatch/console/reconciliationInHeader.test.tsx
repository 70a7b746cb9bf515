import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { ShiftAnswers } from "../../shift/reconciliation/testing/playReconciliationEvening";
import {
  orderIdOf,
  settledAnswers,
  withOrderChanged,
} from "../../shift/reconciliation/testing/reconciliationFixtures";
import { jsonResponse } from "../../test/http";
import {
  openShift,
  renderDashboard,
  type Overrides,
  signInToDashboard,
  storeService,
} from "../testing/dashboardFixture";
import { dashboardChannel as channel } from "../testing/fakeRealtime";

vi.mock("../../frame/documentNavigation", () => ({
  loadDocumentAt: vi.fn(),
  reloadDocument: vi.fn(),
}));
vi.mock("../../service/realtime", () => import("../testing/fakeRealtime"));

/** The store's service answering the shift's reads from the recorded evening, as it stands now. */
function eveningService(now: { answers: ShiftAnswers }, writes: Overrides) {
  const shiftPath = `/shift/${now.answers.shiftId}`;
  const reads: Overrides = {
    [`GET /order/shift/${now.answers.shiftId}`]: () => jsonResponse(200, now.answers.orders),
    [`GET /route/shift/${now.answers.shiftId}`]: () => jsonResponse(200, now.answers.routes),
    [`GET /route/shift/${now.answers.shiftId}/motoboys`]: () =>
      jsonResponse(200, now.answers.freeCouriers),
    [`GET ${shiftPath}/motoboys`]: () => jsonResponse(200, now.answers.roster),
    "GET /order/delivery-problems": () => jsonResponse(200, now.answers.openProblems),
    [`GET ${shiftPath}/delivery-problems`]: () => jsonResponse(200, now.answers.shiftProblems),
    [`GET ${shiftPath}/pending-cancellations`]: () =>
      jsonResponse(200, now.answers.pendingCancellations),
    [`GET ${shiftPath}/missing-fees`]: () => jsonResponse(200, now.answers.missingFees),
  };
  const service = storeService({ ...reads, ...writes });
  service.state.shift = { ...openShift, id: now.answers.shiftId };
  return service;
}

const dot = () => screen.queryByLabelText("Há valores a conferir");

describe("the Conferência button in the console's header", () => {
  beforeEach(() => {
    signInToDashboard("CASHIER");
  });

  it("carries the dot while an amount waits, opens the dialog, and loses the dot once it is ticked", async () => {
    const m13 = orderIdOf(settledAnswers, "M13");
    const now = { answers: withOrderChanged(settledAnswers, "M13", { collectedAt: null }) };
    const service = eveningService(now, {
      [`PATCH /order/${m13}/collected`]: () => {
        now.answers = settledAnswers;
        return jsonResponse(204);
      },
    });
    renderDashboard(service.handler);
    act(() => {
      channel.current?.serverSays("connect");
    });
    const button = await screen.findByRole("button", { name: "Conferência" });
    await waitFor(() => {
      expect(dot()).toBeInTheDocument();
    });

    fireEvent.click(button);
    const dialog = screen.getByRole("dialog", { name: "Conferência de valores" });
    fireEvent.click(within(dialog).getByRole("checkbox", { name: /^#M13 / }));
    await waitFor(() => {
      expect(dot()).toBeNull();
    });
    expect(within(dialog).getByRole("checkbox", { name: /^#M13 / })).toBeChecked();
    fireEvent.click(within(dialog).getByRole("button", { name: "Fechar" }));
    expect(screen.queryByRole("dialog", { name: "Conferência de valores" })).toBeNull();
  });
});
