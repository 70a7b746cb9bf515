import { act, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ConfirmProvider } from "../../frame/confirm/ConfirmProvider";
import { jsonResponse, stubFetch, tokenWithClaims, type SeenRequest } from "../../test/http";
import { closedShift, rawClosedShifts, rawFinalReport } from "../report/testing/reportFixtures";
import { CloseShiftButton } from "./CloseShiftButton";
import { CloseShiftDialogs } from "./CloseShiftDialogs";
import type { CloseInputs } from "./closeInputs";
import { useCloseShift, type CloseShiftHost } from "./useCloseShift";

const SHIFT = closedShift.id;
/** The header clock: the evening the shift was opened. */
const HEADER_NOW = Date.parse(closedShift.openedAt) + 60_000;
const nothingLeft: CloseInputs = {
  pendingUnits: 0,
  waitingRoutes: [],
  dispatchedRoutes: [],
  heldNeedingDecision: 0,
  heldScheduled: 0,
  openProblems: [],
};
const rate = (motoboyId: string, name: string, dailyRate: number | null) => ({
  motoboyId,
  name,
  dailyRate,
  storeDefaultDailyRate: null,
});
const cancellation = (orderId: string, displayId: string) => ({
  orderId,
  displayId,
  streetName: "Rua das Flores",
  streetNumber: "10",
  neighborhood: "Centro",
  motoboyName: "Ana",
  fee: 7,
  feeMissing: false,
  feeInheritedBy: null,
  payFee: null,
});

type Answers = Record<string, (request: SeenRequest) => Response>;

/** A shift ready to close: rates informed, nothing undecided, the close answered. */
function service(overrides: Answers = {}) {
  const answers: Answers = {
    [`GET /shift/${SHIFT}/missing-fees`]: () => jsonResponse(200, []),
    [`GET /shift/${SHIFT}/delivery-problems`]: () => jsonResponse(200, { problems: [] }),
    [`GET /shift/${SHIFT}/daily-rates`]: () => jsonResponse(200, [rate("m1", "Ana", 50)]),
    [`GET /shift/${SHIFT}/pending-cancellations`]: () => jsonResponse(200, []),
    [`PATCH /shift/${SHIFT}/close`]: () => jsonResponse(200, rawFinalReport),
    "GET /shift/closed": () => jsonResponse(200, rawClosedShifts),
    "GET /store/me": () => jsonResponse(200, { id: 1, name: "Pizzaria Taubaté" }),
    ...overrides,
  };
  return stubFetch((request) => {
    const answer = answers[`${request.method} ${request.path.split("?")[0] ?? ""}`];
    return answer === undefined
      ? jsonResponse(404, { message: "Não encontrado." })
      : answer(request);
  });
}

function Harness({ inputs, host }: { inputs: CloseInputs; host: CloseShiftHost }) {
  const closing = useCloseShift(host);
  return (
    <>
      <CloseShiftButton
        openedAt={closedShift.openedAt}
        now={HEADER_NOW}
        busy={closing.busy}
        disabled={closing.active}
        onPress={() => void closing.start(inputs)}
      />
      <CloseShiftDialogs closing={closing} />
    </>
  );
}

function renderSequence(inputs: CloseInputs = nothingLeft) {
  const host = {
    shiftId: SHIFT,
    reload: vi.fn(() => Promise.resolve()),
    openReconciliation: vi.fn(),
    holdShift: vi.fn(),
    forgetShift: vi.fn(),
  };
  render(
    <ConfirmProvider>
      <Harness inputs={inputs} host={host} />
    </ConfirmProvider>,
  );
  return host;
}

const writes = (network: { requests: SeenRequest[] }) =>
  network.requests.filter((request) => request.method !== "GET").map((r) => [r.path, r.body]);

async function pressClose() {
  await userEvent.click(screen.getByRole("button", { name: "Fechar turno" }));
}

/** Answers a question ("alertdialog") or an informative dialog by its title. */
async function answerDialog(title: string, button: string) {
  const dialog = await screen.findByRole(title.endsWith("?") ? "alertdialog" : "dialog", {
    name: title,
  });
  await userEvent.click(within(dialog).getByRole("button", { name: button }));
}

describe("closing the shift from its button", () => {
  beforeEach(() => {
    window.sessionStorage.setItem("token", tokenWithClaims({ sub: "11", role: "CASHIER" }));
    window.sessionStorage.setItem("storeId", "1");
  });
  afterEach(() => {
    window.sessionStorage.clear();
    vi.unstubAllGlobals();
  });

  it("refuses with an open problem even when nothing else is left, asking nothing of the service", async () => {
    const network = service();
    renderSequence({
      ...nothingLeft,
      openProblems: [{ orders: [{ id: "o1", displayId: "31" }] } as never],
    });
    await pressClose();
    const dialog = await screen.findByRole("alertdialog", {
      name: "Turno ainda não pode ser fechado",
    });
    expect(dialog).toHaveTextContent("1 entrega com problema aberto (#31).");
    expect(within(dialog).getByRole("button", { name: "Fechar" })).toBeDisabled();
    await userEvent.click(within(dialog).getByRole("button", { name: "Voltar" }));
    expect(screen.queryByRole("alertdialog")).not.toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Fechar turno" })).toBeEnabled();
    expect(network.requests).toEqual([]);
  });

  it("refuses a route not dispatched", async () => {
    service();
    renderSequence({ ...nothingLeft, waitingRoutes: [{ hasCourier: true, courierName: "Bia" }] });
    await pressClose();
    const dialog = await screen.findByRole("alertdialog", {
      name: "Turno ainda não pode ser fechado",
    });
    expect(dialog).toHaveTextContent("A rota de Bia ainda não foi despachada");
  });

  it("sends missing fees to the reconciliation", async () => {
    service({
      [`GET /shift/${SHIFT}/missing-fees`]: () =>
        jsonResponse(200, [{ orderId: "o9", displayId: "9", motoboyName: "Ana" }]),
    });
    const host = renderSequence();
    await pressClose();
    const dialog = await screen.findByRole("alertdialog", {
      name: "Turno ainda não pode ser fechado",
    });
    expect(dialog).toHaveTextContent("#9 · Ana");
    await userEvent.click(within(dialog).getByRole("button", { name: "Abrir Conferência" }));
    expect(host.openReconciliation).toHaveBeenCalledTimes(1);
  });

  it("closes after the confirmation and shows the final report with its period", async () => {
    const network = service();
    const host = renderSequence();
    await pressClose();
    const confirmation = await screen.findByRole("alertdialog", { name: "Fechar turno?" });
    expect(confirmation).toHaveTextContent("O turno será fechado e o relatório final, gerado.");
    await userEvent.click(within(confirmation).getByRole("button", { name: "Fechar turno" }));
    const report = await screen.findByRole("dialog", { name: "Relatório do turno" });
    expect(report).toHaveTextContent("Turno fechado");
    expect(host.holdShift).toHaveBeenCalledWith(true);
    expect(writes(network)).toEqual([[`/shift/${SHIFT}/close`, undefined]]);
    await waitFor(() => {
      expect(network.requests.some((r) => r.path.startsWith("/shift/closed?from="))).toBe(true);
    });
    await waitFor(() => {
      expect(within(report).getByRole("button", { name: "Gerar PDF de todos" })).toBeEnabled();
    });
    await userEvent.click(within(report).getByRole("button", { name: "Fechar" }));
    expect(host.forgetShift).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });

  it("asks for missing daily rates, saves them, asks about a zero rate, then closes", async () => {
    const network = service({
      [`GET /shift/${SHIFT}/daily-rates`]: () =>
        jsonResponse(200, [rate("m1", "Ana", null), rate("m2", "Bia", 40)]),
      [`PATCH /shift/${SHIFT}/daily-rates`]: () => jsonResponse(200, {}),
    });
    renderSequence();
    await pressClose();
    await answerDialog("Fechar turno?", "Fechar turno");
    const rates = await screen.findByRole("dialog", { name: "Diária dos motoboys" });
    await userEvent.type(within(rates).getByLabelText("Diária de Ana"), "0");
    await userEvent.click(within(rates).getByRole("button", { name: "Confirmar diárias" }));
    const zero = await screen.findByRole("alertdialog", { name: "Fechar com diária zero?" });
    expect(zero).toHaveTextContent("Ana está com diária R$ 0,00");
    await userEvent.click(within(zero).getByRole("button", { name: "Fechar mesmo assim" }));
    expect(await screen.findByRole("dialog", { name: "Relatório do turno" })).toBeInTheDocument();
    expect(writes(network)).toEqual([
      [
        `/shift/${SHIFT}/daily-rates`,
        {
          rates: [
            { motoboyId: "m1", dailyRate: 0 },
            { motoboyId: "m2", dailyRate: 40 },
          ],
        },
      ],
      [`/shift/${SHIFT}/close`, undefined],
    ]);
  });

  it("shows a failed rate save inside the rates dialog", async () => {
    service({
      [`GET /shift/${SHIFT}/daily-rates`]: () => jsonResponse(200, [rate("m1", "Ana", null)]),
      [`PATCH /shift/${SHIFT}/daily-rates`]: () =>
        jsonResponse(409, { message: "O turno já foi fechado." }),
    });
    renderSequence();
    await pressClose();
    await answerDialog("Fechar turno?", "Fechar turno");
    const rates = await screen.findByRole("dialog", { name: "Diária dos motoboys" });
    await userEvent.type(within(rates).getByLabelText("Diária de Ana"), "50");
    await userEvent.click(within(rates).getByRole("button", { name: "Confirmar diárias" }));
    expect(await within(rates).findByRole("alert")).toHaveTextContent("O turno já foi fechado.");
    await userEvent.click(within(rates).getByRole("button", { name: "Voltar" }));
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });

  it("needs a decision for each order cancelled on the street before closing", async () => {
    const network = service({
      [`GET /shift/${SHIFT}/pending-cancellations`]: () =>
        jsonResponse(200, [
          cancellation("o1", "11"),
          cancellation("o2", "12"),
          { ...cancellation("o3", "13"), payFee: true },
        ]),
      [`PATCH /shift/${SHIFT}/cancellations`]: () => jsonResponse(200, {}),
    });
    renderSequence();
    await pressClose();
    await answerDialog("Fechar turno?", "Fechar turno");
    const dialog = await screen.findByRole("dialog", { name: "Entregas canceladas em rota" });
    expect(within(dialog).getAllByRole("article")).toHaveLength(2);
    const close = within(dialog).getByRole("button", { name: "Fechar turno" });
    expect(close).toBeDisabled();
    const first = within(dialog).getByRole("article", { name: "#11" });
    await userEvent.click(within(first).getByRole("button", { name: "Pagar a taxa" }));
    expect(close).toBeDisabled();
    await userEvent.click(within(dialog).getByRole("button", { name: "Não pagar nenhuma" }));
    expect(close).toBeEnabled();
    await userEvent.click(within(first).getByRole("button", { name: "Pagar a taxa" }));
    await userEvent.click(close);
    expect(await screen.findByRole("dialog", { name: "Relatório do turno" })).toBeInTheDocument();
    expect(writes(network)).toEqual([
      [
        `/shift/${SHIFT}/cancellations`,
        {
          decisions: [
            { orderId: "o1", payFee: true },
            { orderId: "o2", payFee: false },
          ],
        },
      ],
      [`/shift/${SHIFT}/close`, undefined],
    ]);
  });

  it("tells the operator when the close fails, after reloading, and lets him try again", async () => {
    service({
      [`PATCH /shift/${SHIFT}/close`]: () =>
        jsonResponse(409, { message: "Há entregas em aberto no turno." }),
    });
    const host = renderSequence();
    await pressClose();
    await answerDialog("Fechar turno?", "Fechar turno");
    const notice = await screen.findByRole("dialog", { name: "O turno não foi fechado" });
    expect(notice).toHaveTextContent("Há entregas em aberto no turno.");
    expect(host.reload).toHaveBeenCalled();
    expect(host.holdShift).toHaveBeenLastCalledWith(false);
    await userEvent.click(within(notice).getByRole("button", { name: "Fechar" }));
    expect(screen.getByRole("button", { name: "Fechar turno" })).toBeEnabled();
  });

  it("shows the held orders first and does not repeat the closing notice", async () => {
    service();
    renderSequence({ ...nothingLeft, heldScheduled: 2, pendingUnits: 1 });
    await pressClose();
    await answerDialog("Pedidos do iFood que ainda não entraram no painel", "Continuar");
    const confirmation = await screen.findByRole("alertdialog", { name: "Fechar turno?" });
    expect(confirmation).toHaveTextContent("1 entrega pendente sem rota");
    expect(confirmation).not.toHaveTextContent("Feche o turno somente após");
    expect(within(confirmation).getByRole("button", { name: "Fechar mesmo assim" })).toBeEnabled();
  });

  it("reads Fechando… while the close request runs", async () => {
    let answer: (response: Response) => void = () => undefined;
    service({
      [`PATCH /shift/${SHIFT}/close`]: () =>
        new Promise<Response>((resolve) => (answer = resolve)) as never,
    });
    renderSequence();
    await pressClose();
    await answerDialog("Fechar turno?", "Fechar turno");
    expect(await screen.findByRole("button", { name: "Fechando…" })).toBeDisabled();
    act(() => {
      answer(jsonResponse(200, rawFinalReport));
    });
    expect(await screen.findByRole("dialog", { name: "Relatório do turno" })).toBeInTheDocument();
  });
});
