import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { deferred, jsonResponse, stubFetch, type Deferred, type SeenRequest } from "../test/http";
import { renderScreenAt } from "../test/router";
import { ReportsPage } from "./ReportsPage";
import { answerWatched } from "./report/testing/answerWatched";
import { signIn } from "./report/testing/renderReport";
import { rawFinalReport, rawIfoodSummary } from "./report/testing/reportFixtures";

const JANUARY = "/shift/closed?from=2025-01-01&to=2025-01-31";
const DECEMBER = "/shift/closed?from=2024-12-01&to=2024-12-31";

// Local times, so the texts are the same in any time zone.
const shift = (id: string, day: number, total: number) => ({
  id,
  openedAt: new Date(2025, 0, day, 18, 5).toISOString(),
  closedAt: new Date(2025, 0, day, 23, 40).toISOString(),
  motoboyCount: 3,
  deliveryCount: 10,
  total,
});
const january = [shift("s-10", 10, 137), shift("s-3", 3, -12.5)];

type Handler = (request: SeenRequest) => Response | Promise<Response>;

function reportsNetwork(routes: Record<string, Handler>) {
  return stubFetch((request) => {
    const route = routes[request.path] ?? routes[request.path.split("?")[0] ?? ""];
    if (route !== undefined) return route(request);
    if (request.path === "/store/me") return jsonResponse(200, { name: "Pizzaria Boa" });
    if (request.path.startsWith("/order/ifood-summary")) return jsonResponse(200, rawIfoodSummary);
    return jsonResponse(404, { message: "Não encontrado." });
  });
}

function renderPage() {
  return renderScreenAt("/relatorios", "/relatorios", <ReportsPage />);
}

const rows = () => screen.queryAllByRole("row").slice(1);
const closedListReads = (network: { requests: SeenRequest[] }) =>
  network.requests.filter((request) => request.path.startsWith("/shift/closed")).map((r) => r.path);

beforeEach(() => {
  signIn();
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(2025, 0, 20, 12, 0));
});

afterEach(() => {
  vi.useRealTimers();
});

describe("ReportsPage, closed shifts", () => {
  it("lists the current month's shifts and steps back and forth, reading each month again", async () => {
    const network = reportsNetwork({
      [JANUARY]: () => jsonResponse(200, january),
      [DECEMBER]: () => jsonResponse(200, []),
    });
    renderPage();
    expect(screen.getByRole("heading", { name: "Relatórios" })).toBeInTheDocument();
    expect(screen.getByText("Atualizando…")).toBeInTheDocument();
    expect(screen.getByText("janeiro de 2025")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Próximo mês" })).toBeDisabled();

    await waitFor(() => {
      expect(rows()).toHaveLength(2);
    });
    expect(screen.queryByText("Atualizando…")).toBeNull();
    expect(
      rows().map((row) =>
        within(row)
          .getAllByRole("cell")
          .map((c) => c.textContent.replace(/\s/g, " ")),
      ),
    ).toEqual([
      ["10/01, 18:05", "10/01, 23:40", "3", "10", "R$ 137,00"],
      ["03/01, 18:05", "03/01, 23:40", "3", "10", "-R$ 12,50"],
    ]);
    expect(within(rows()[1] as HTMLElement).getByText("-R$ 12,50")).toHaveClass(
      "reports-table__negative",
    );

    fireEvent.click(screen.getByRole("button", { name: "Mês anterior" }));
    expect(screen.getByText("dezembro de 2024")).toBeInTheDocument();
    expect(rows()).toHaveLength(0);
    expect(await screen.findByText("Nenhum turno fechado neste mês.")).toBeInTheDocument();
    const forward = screen.getByRole("button", { name: "Próximo mês" });
    expect(forward).toBeEnabled();
    fireEvent.click(forward);
    await waitFor(() => {
      expect(rows()).toHaveLength(2);
    });
    expect(closedListReads(network)).toEqual([JANUARY, DECEMBER, JANUARY]);
  });

  it("shows only the answer to the month asked last", async () => {
    const slowJanuary: Deferred<Response> = deferred();
    reportsNetwork({
      [JANUARY]: () => slowJanuary.promise,
      [DECEMBER]: () => jsonResponse(200, [shift("s-dec", 28, 50)]),
    });
    renderPage();
    fireEvent.click(screen.getByRole("button", { name: "Mês anterior" }));
    await waitFor(() => {
      expect(rows()).toHaveLength(1);
    });
    const late = answerWatched(january);
    slowJanuary.resolve(late.response);
    await late.handled;
    expect(screen.getByText("dezembro de 2024")).toBeInTheDocument();
    expect(rows()).toHaveLength(1);
    expect(rows()[0]).toHaveTextContent("28/01, 18:05");
  });

  it.each([
    [jsonResponse(503, { message: "Serviço em manutenção." }), "Serviço em manutenção."],
    [jsonResponse(500, {}), "Não foi possível carregar os turnos fechados."],
  ])("says why the list failed (%#) and clears it on the next month", async (answer, text) => {
    reportsNetwork({ [JANUARY]: () => answer, [DECEMBER]: () => jsonResponse(200, []) });
    renderPage();
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    expect(screen.queryByText("Nenhum turno fechado neste mês.")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Mês anterior" }));
    expect(screen.queryByRole("alert")).toBeNull();
    expect(await screen.findByText("Nenhum turno fechado neste mês.")).toBeInTheDocument();
  });

  it("opens a row's report with its period, one at a time", async () => {
    const report: Deferred<Response> = deferred();
    const network = reportsNetwork({
      [JANUARY]: () => jsonResponse(200, january),
      "/shift/s-10/report": () => report.promise,
    });
    renderPage();
    await waitFor(() => {
      expect(rows()).toHaveLength(2);
    });
    fireEvent.click(rows()[0] as HTMLElement);
    expect(rows()[0]).toHaveTextContent("Abrindo…");
    for (const row of rows()) expect(row).toHaveAttribute("aria-disabled", "true");
    fireEvent.click(rows()[1] as HTMLElement);
    fireEvent.keyDown(rows()[1] as HTMLElement, { key: "Enter" });
    expect(network.requests.filter((r) => r.path.endsWith("/report"))).toHaveLength(1);

    report.resolve(jsonResponse(200, rawFinalReport));
    const dialog = await screen.findByRole("dialog", { name: "Relatório do turno" });
    expect(dialog).toHaveTextContent("Aberto 10/01, 18:05 · fechado 10/01, 23:40");
    expect(within(dialog).queryByRole("list")).toBeNull();
    await waitFor(() => {
      expect(within(dialog).getByRole("button", { name: "Gerar PDF de todos" })).toBeEnabled();
    });
    expect(rows()[0]).toHaveTextContent("R$ 137,00");

    fireEvent.click(within(dialog).getByRole("button", { name: "Fechar" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(rows()[0]).not.toHaveAttribute("aria-disabled");
  });

  it.each([
    [jsonResponse(404, { message: "Turno não encontrado." }), "Turno não encontrado."],
    [jsonResponse(500, {}), "Não foi possível abrir o relatório."],
    [jsonResponse(200, { motoboyId: "not a list" }), "formato inesperado"],
  ])("says why a report did not open (%#)", async (answer, text) => {
    reportsNetwork({
      [JANUARY]: () => jsonResponse(200, january),
      "/shift/s-3/report": () => answer,
    });
    renderPage();
    await waitFor(() => {
      expect(rows()).toHaveLength(2);
    });
    fireEvent.keyDown(rows()[1] as HTMLElement, { key: "Enter" });
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(rows()).toHaveLength(2);
  });

  it("switches to the iFood tab without the list's status, keeps the month, and goes back to the console", async () => {
    const closedList: Deferred<Response> = deferred();
    reportsNetwork({ [JANUARY]: () => closedList.promise, [DECEMBER]: () => closedList.promise });
    renderPage();
    fireEvent.click(screen.getByRole("button", { name: "Mês anterior" }));
    expect(screen.getByText("Atualizando…")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("tab", { name: "Recebidos do iFood" }));
    expect(screen.getByRole("tab", { name: "Recebidos do iFood" })).toHaveAttribute(
      "aria-selected",
      "true",
    );
    expect(screen.queryByText("Atualizando…")).toBeNull();
    expect(await screen.findByRole("button", { name: "Dia anterior" })).toBeInTheDocument();
    fireEvent.click(screen.getByRole("tab", { name: "Turnos fechados" }));
    expect(screen.getByText("dezembro de 2024")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("link", { name: "Voltar ao painel" }));
    expect(screen.getByText("Painel aberto")).toBeInTheDocument();
  });
});
