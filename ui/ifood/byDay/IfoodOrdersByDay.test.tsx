import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { answerWatched } from "../../shift/report/testing/answerWatched";
import { signIn } from "../../shift/report/testing/renderReport";
import { rawIfoodSummary } from "../../shift/report/testing/reportFixtures";
import { clockTime } from "../../dispatch/data/timeText";
import {
  deferred,
  jsonResponse,
  stubFetch,
  type Deferred,
  type SeenRequest,
} from "../../test/http";
import { IfoodOrdersByDay } from "./IfoodOrdersByDay";

const summaryPath = (day: string) => `/order/ifood-summary?from=${day}&to=${day}`;
const recorded = (rawIfoodSummary as { orders: { receivedAt: string }[] }[])[0];

const zeroOutcomes = {
  DELIVERED: 0,
  DISPATCHED_BY_GESTOR: 0,
  CANCELLED: 0,
  EXPIRED: 0,
  OPEN: 0,
  DISCARDED: 0,
  CONCLUDED_IN_IFOOD: 0,
  PICKED_UP: 0,
};

function daySummary(
  byOutcome: Partial<typeof zeroOutcomes>,
  orders: { displayId: string | null; outcome: string }[] = [],
) {
  const received = Object.values(byOutcome).reduce((sum, count) => sum + count, 0);
  return [
    {
      date: "2025-03-10",
      received,
      byOutcome: { ...zeroOutcomes, ...byOutcome },
      byStore: [],
      orders: orders.map((order) => ({
        ...order,
        receivedAt: new Date(2025, 2, 10, 19, 30).toISOString(),
        storeName: null,
        fulfillment: "OWN_DELIVERY",
      })),
    },
  ];
}

function network(answers: Record<string, (request: SeenRequest) => Response | Promise<Response>>) {
  return stubFetch((request) => answers[request.path]?.(request) ?? jsonResponse(200, []));
}

const asked = (seen: { requests: SeenRequest[] }) => seen.requests.map((request) => request.path);
const tile = (scope: HTMLElement, label: string) =>
  within(scope).getByText(label).closest(".ifood-day-tile");

beforeEach(() => {
  signIn();
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(new Date(2025, 2, 10, 21, 0));
});

afterEach(() => {
  vi.useRealTimers();
});

describe("IfoodOrdersByDay", () => {
  it("sums up the recorded day and opens its details", async () => {
    network({ [summaryPath("2025-03-10")]: () => jsonResponse(200, rawIfoodSummary) });
    render(<IfoodOrdersByDay />);
    expect(screen.getByText("Carregando…")).toBeInTheDocument();
    const overview = await screen.findByRole("region", { name: "Resumo do dia" });
    expect(screen.queryByText("Carregando…")).toBeNull();
    expect(tile(overview, "Recebidos")).toHaveTextContent("6");
    expect(tile(overview, "Entregues")).toHaveTextContent("3");
    expect(tile(overview, "Cancelados")).toHaveTextContent("1");
    expect(overview).toHaveTextContent("1 em andamento");
    expect(overview).toHaveTextContent(
      "1 pedido recebido com o turno fechado não foi despachado: #12.",
    );
    expect(screen.queryByRole("list", { name: "Desfechos" })).toBeNull();

    fireEvent.click(screen.getByRole("button", { name: "Ver detalhes" }));
    const outcomes = screen.getByRole("list", { name: "Desfechos" });
    expect(
      within(outcomes)
        .getAllByRole("listitem")
        .map((item) => item.textContent),
    ).toEqual([
      "1Entregues",
      "0Despachados pelo Gestor",
      "1Cancelados",
      "0Expirados na espera",
      "1Em aberto",
      "1Descartados",
      "1Concluídos no iFood",
      "1Retirados pelo cliente",
    ]);
    const stores = screen.getByRole("table", { name: "Por loja no iFood" });
    expect(
      within(stores)
        .getAllByRole("row")
        .map((row) =>
          within(row)
            .queryAllByRole("cell")
            .map((cell) => cell.textContent),
        ),
    ).toEqual([
      [],
      ["Pizzaria Boa Centro", "1", "1", "0", "2"],
      ["Pizzaria Boa Vila", "1", "0", "1", "2"],
      ["Loja não informada", "2", "0", "0", "2"],
    ]);
    const orders = screen.getByRole("table", { name: "Pedidos do dia" });
    const lines = within(orders)
      .getAllByRole("row")
      .slice(1)
      .map((row) =>
        within(row)
          .getAllByRole("cell")
          .map((cell) => cell.textContent),
      );
    expect(lines[0]).toEqual([
      "#12",
      clockTime(recorded?.orders[0]?.receivedAt ?? ""),
      "Loja não informada",
      "Entrega própria",
      "Descartado",
    ]);
    expect(lines.map((line) => [line[0], line[3], line[4]])).toEqual([
      ["#12", "Entrega própria", "Descartado"],
      ["Pedido sem número", "Entrega própria", "Em aberto"],
      ["#4821", "Entrega própria", "Entregue"],
      ["#4822", "Retirada", "Retirado pelo cliente"],
      ["#4823", "Entrega própria", "Cancelado"],
      ["#4824", "Entrega pelo iFood", "Concluído no iFood"],
    ]);
    expect(within(orders).getByText("Cancelado")).toHaveClass("ifood-tone--danger");
    expect(screen.getByText("6 pedidos na ordem de chegada ao sistema.")).toBeInTheDocument();

    fireEvent.click(screen.getByRole("button", { name: "Ocultar detalhes" }));
    expect(screen.queryByRole("table")).toBeNull();
  });

  it("leaves out the optional outcome tiles at zero and counts one order in the singular", async () => {
    network({
      [summaryPath("2025-03-10")]: () =>
        jsonResponse(200, daySummary({ DELIVERED: 1 }, [{ displayId: "7", outcome: "DELIVERED" }])),
    });
    render(<IfoodOrdersByDay />);
    fireEvent.click(await screen.findByRole("button", { name: "Ver detalhes" }));
    const outcomes = screen.getByRole("list", { name: "Desfechos" });
    expect(within(outcomes).getAllByRole("listitem")).toHaveLength(5);
    for (const absent of ["Descartados", "Concluídos no iFood", "Retirados pelo cliente"]) {
      expect(within(outcomes).queryByText(absent)).toBeNull();
    }
    expect(screen.queryByRole("table", { name: "Por loja no iFood" })).toBeNull();
    expect(screen.getByText("1 pedido na ordem de chegada ao sistema.")).toBeInTheDocument();
    expect(screen.queryByText(/em andamento/)).toBeNull();
  });

  it("counts picked up and concluded in iFood as delivered, and names the orders nobody dispatched", async () => {
    network({
      [summaryPath("2025-03-10")]: () =>
        jsonResponse(
          200,
          daySummary(
            { DELIVERED: 5, PICKED_UP: 2, CONCLUDED_IN_IFOOD: 1, EXPIRED: 2, DISCARDED: 1 },
            [
              { displayId: "12", outcome: "EXPIRED" },
              { displayId: "13", outcome: "DELIVERED" },
              { displayId: "15", outcome: "EXPIRED" },
              { displayId: null, outcome: "DISCARDED" },
            ],
          ),
        ),
    });
    render(<IfoodOrdersByDay />);
    const overview = await screen.findByRole("region", { name: "Resumo do dia" });
    expect(tile(overview, "Entregues")).toHaveTextContent("8");
    expect(overview).toHaveTextContent(
      "3 pedidos recebidos com o turno fechado não foram despachados: #12, #15 e pedido sem número.",
    );
  });

  it("walks the local calendar back from today and never past it", async () => {
    vi.setSystemTime(new Date(2025, 2, 1, 10, 0));
    const seen = network({});
    render(<IfoodOrdersByDay />);
    expect(screen.getByText("Hoje")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Próximo dia" })).toBeDisabled();
    fireEvent.click(screen.getByRole("button", { name: "Dia anterior" }));
    expect(screen.getByText("28/02/2025")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Próximo dia" }));
    expect(screen.getByText("Hoje")).toBeInTheDocument();
    await waitFor(() => {
      expect(asked(seen)).toEqual([
        summaryPath("2025-03-01"),
        summaryPath("2025-02-28"),
        summaryPath("2025-03-01"),
      ]);
    });
    // An empty answer is no summary: nothing under the navigation (once the last answer is drawn;
    // being asked is not yet being answered).
    await waitFor(() => {
      expect(screen.queryByText("Carregando…")).toBeNull();
    });
    expect(screen.queryByText("Nenhum pedido do iFood neste dia.")).toBeNull();
  });

  it("takes a past day from the picker and ignores a future or empty one", async () => {
    const seen = network({});
    render(<IfoodOrdersByDay />);
    const picker = screen.getByLabelText("Dia a mostrar");
    expect(picker).toHaveAttribute("max", "2025-03-10");
    fireEvent.change(picker, { target: { value: "2025-03-11" } });
    fireEvent.change(picker, { target: { value: "" } });
    expect(screen.getByText("Hoje")).toBeInTheDocument();
    fireEvent.change(picker, { target: { value: "2025-01-15" } });
    expect(screen.getByText("15/01/2025")).toBeInTheDocument();
    await waitFor(() => {
      expect(asked(seen)).toEqual([summaryPath("2025-03-10"), summaryPath("2025-01-15")]);
    });
  });

  it("opens the platform's date picker, or shows the field where there is none", () => {
    network({});
    render(<IfoodOrdersByDay />);
    const picker = screen.getByLabelText("Dia a mostrar");
    const showPicker = vi.fn();
    Object.assign(picker, { showPicker });
    fireEvent.click(screen.getByRole("button", { name: "Escolher dia" }));
    expect(showPicker).toHaveBeenCalledTimes(1);
    expect(picker).toHaveClass("visually-hidden");

    Object.assign(picker, {
      showPicker: () => {
        throw new DOMException("not allowed", "NotAllowedError");
      },
    });
    fireEvent.click(screen.getByRole("button", { name: "Escolher dia" }));
    expect(picker).not.toHaveClass("visually-hidden");
    expect(picker).toHaveFocus();
  });

  it("drops the answer of a day no longer chosen", async () => {
    const slowToday: Deferred<Response> = deferred();
    network({
      [summaryPath("2025-03-10")]: () => slowToday.promise,
      [summaryPath("2025-03-09")]: () => jsonResponse(200, daySummary({})),
    });
    render(<IfoodOrdersByDay />);
    fireEvent.click(screen.getByRole("button", { name: "Dia anterior" }));
    expect(await screen.findByText("Nenhum pedido do iFood neste dia.")).toBeInTheDocument();
    const late = answerWatched(rawIfoodSummary);
    slowToday.resolve(late.response);
    await late.handled;
    expect(screen.getByText("09/03/2025")).toBeInTheDocument();
    expect(screen.getByText("Nenhum pedido do iFood neste dia.")).toBeInTheDocument();
    expect(screen.queryByRole("region", { name: "Resumo do dia" })).toBeNull();
  });

  it.each([
    [
      jsonResponse(400, { message: "Escolha um período de no máximo 31 dias." }),
      "Escolha um período de no máximo 31 dias.",
    ],
    [jsonResponse(502, {}), "Não foi possível carregar os pedidos do iFood."],
  ])(
    "shows a failure (%#) above an empty tab and tries again on the next day",
    async (answer, text) => {
      network({
        [summaryPath("2025-03-10")]: () => answer,
        [summaryPath("2025-03-09")]: () => jsonResponse(200, rawIfoodSummary),
      });
      render(<IfoodOrdersByDay />);
      expect(await screen.findByRole("alert")).toHaveTextContent(text);
      expect(screen.queryByText("Carregando…")).toBeNull();
      expect(screen.queryByRole("button", { name: "Ver detalhes" })).toBeNull();
      fireEvent.click(screen.getByRole("button", { name: "Dia anterior" }));
      expect(screen.queryByRole("alert")).toBeNull();
      expect(await screen.findByRole("region", { name: "Resumo do dia" })).toBeInTheDocument();
    },
  );
});
