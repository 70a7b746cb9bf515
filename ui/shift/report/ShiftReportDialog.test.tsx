import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { supportTrail } from "../../frame/supportTrail";
import { jsonResponse, stubFetch } from "../../test/http";
import { FAILED_PERIOD, LOADING_PERIOD, readyPeriod } from "./reportPeriod";
import { renderReport, signIn, storeNetwork } from "./testing/renderReport";
import { finalReport, openReport } from "./testing/reportFixtures";

// Screen queries read the no-break space after "R$" as a plain blank.
const money = (text: string) => `R$ ${text}`;
const card = (name: string) => screen.getByRole("region", { name });

beforeEach(() => {
  signIn();
});

describe("ShiftReportDialog", () => {
  it("shows each courier's pay in report order, the shift total and the partial note", async () => {
    storeNetwork();
    renderReport(finalReport);
    const dialog = screen.getByRole("dialog", { name: "Relatório do turno" });
    expect(dialog).toHaveTextContent("Turno fechado");
    expect(
      within(dialog)
        .getAllByRole("heading", { level: 3 })
        .map((heading) => heading.textContent),
    ).toEqual(["Ana Souza", "Bruno Lima", "Carla Dias"]);

    const carla = card("Carla Dias");
    expect(within(carla).getByText("1 em rota no fechamento")).toBeInTheDocument();
    expect(within(carla).getByText("Total parcial")).toBeInTheDocument();
    expect(within(carla).getByText("Sem diária")).toHaveClass("report-tone--warning");
    expect(within(carla).getByText(`-${money("28,00")}`)).toHaveClass("report-tone--danger");
    // "Ajustes" and its one adjustment, the adjustment in the danger colour.
    const [adjustments, advance] = within(carla).getAllByText(`− ${money("40,00")}`);
    expect(adjustments).not.toHaveClass("report-tone--danger");
    expect(advance).toHaveClass("report-tone--danger");
    expect(within(carla).getByText("Adiantamento")).toBeInTheDocument();
    expect(within(carla).getByText("2 entregas")).toBeInTheDocument();

    const ana = card("Ana Souza");
    expect(within(ana).getByText(money("90,00"))).toHaveClass("report-tone--success");
    expect(within(ana).queryByText("Total parcial")).toBeNull();
    expect(
      within(ana)
        .getAllByText(`+ ${money("5,00")}`)
        .at(-1),
    ).toHaveClass("report-tone--success");

    expect(dialog).toHaveTextContent(`Total do turno${money("137,00")}`);
    expect(dialog).toHaveTextContent("Total parcial. 1 motoboy sem diária.");
    await waitFor(() => {
      expect(screen.getByRole("button", { name: "Gerar PDF de todos" })).toBeEnabled();
    });
    expect(supportTrail.snapshot().steps.map((step) => step.name)).toContain(
      "Janela: Relatório do turno",
    );
  });

  it("warns of a fee never informed on the card, in its delivery and under the total", () => {
    storeNetwork();
    renderReport(openReport);
    const ana = card("Ana Souza");
    expect(within(ana).getByText("1 entrega com taxa não informada")).toHaveClass(
      "report-tone--warning",
    );
    expect(within(ana).getByText("Sem valor no total")).toBeInTheDocument();
    expect(screen.getByRole("dialog")).toHaveTextContent(
      "1 entrega com taxa não informada, sem valor no total.",
    );
    fireEvent.click(within(ana).getByRole("button", { name: "▼ Ver entregas" }));
    const deliveries = within(ana).getByRole("list", { name: "Entregas de Ana Souza" });
    const m5 = within(deliveries).getByText("#M5").closest("li");
    expect(m5).toHaveTextContent("Rua das Acácias, 45");
    expect(m5).toHaveTextContent("Jardim das Nações");
    expect(m5).toHaveTextContent("Taxa não informada");
  });

  it("keeps one courier open at a time and leaves the card alone on a PDF click", async () => {
    storeNetwork();
    const { print } = renderReport(finalReport);
    const ana = card("Ana Souza");
    const bruno = card("Bruno Lima");
    fireEvent.click(within(ana).getByText("Diária"));
    expect(within(ana).getByRole("list")).toBeInTheDocument();
    expect(within(ana).getByRole("button", { name: "▲ Ocultar entregas" })).toHaveAttribute(
      "aria-expanded",
      "true",
    );

    fireEvent.click(within(bruno).getByRole("button", { name: "▼ Ver entregas" }));
    expect(within(ana).queryByRole("list")).toBeNull();
    const brunoList = within(bruno).getByRole("list");
    expect(within(brunoList).getByText("#M7").closest("li")).toHaveTextContent("No grupo do #M6");
    expect(within(brunoList).getByText("No grupo do #M6")).toHaveClass("report-tone--info");
    expect(within(brunoList).getByText("#M8").closest("li")).toHaveTextContent("Isenta");
    expect(within(brunoList).getByText("#M9").closest("li")).toHaveTextContent(
      `Cancelado${money("5,00")}`,
    );

    const pdf = within(bruno).getByRole("button", { name: "Gerar PDF" });
    await waitFor(() => {
      expect(pdf).toBeEnabled();
    });
    fireEvent.click(pdf);
    expect(print).toHaveBeenCalledTimes(1);
    expect(within(bruno).getByRole("list")).toBeInTheDocument();

    fireEvent.click(within(bruno).getByRole("button", { name: "▲ Ocultar entregas" }));
    expect(screen.queryByRole("list")).toBeNull();
  });

  it.each([
    [
      "the period failed",
      FAILED_PERIOD,
      "Não foi possível carregar os dados do turno. Atualize a tela.",
    ],
    [
      "the shift has no close",
      readyPeriod("2025-01-31T21:00:00Z", null),
      "Disponível só com o turno fechado.",
    ],
  ])("keeps both PDF buttons off with their hint when %s", async (_case, period, hint) => {
    storeNetwork();
    const { print } = renderReport(finalReport, period);
    await waitFor(() => {
      expect(
        screen.getByRole("button", { name: "Gerar PDF de todos" }),
      ).toHaveAccessibleDescription(hint);
    });
    const buttons = [
      screen.getByRole("button", { name: "Gerar PDF de todos" }),
      within(card("Ana Souza")).getByRole("button", { name: "Gerar PDF" }),
    ];
    for (const button of buttons) {
      expect(button).toBeDisabled();
      expect(button).toHaveAccessibleDescription(hint);
      fireEvent.click(button);
    }
    expect(print).not.toHaveBeenCalled();
  });

  it("keeps the PDF buttons off without a hint while the period loads", () => {
    storeNetwork();
    renderReport(finalReport, LOADING_PERIOD);
    const all = screen.getByRole("button", { name: "Gerar PDF de todos" });
    expect(all).toBeDisabled();
    expect(all).not.toHaveAccessibleDescription();
  });

  it("asks to refresh when the store's name cannot be read", async () => {
    stubFetch(() => jsonResponse(500, { message: "Falha." }));
    renderReport(finalReport);
    await waitFor(() => {
      expect(
        screen.getByRole("button", { name: "Gerar PDF de todos" }),
      ).toHaveAccessibleDescription(
        "Não foi possível carregar os dados do turno. Atualize a tela.",
      );
    });
  });

  it("says when no courier worked, offers no PDF of all, and closes on Fechar", () => {
    storeNetwork();
    renderReport([]);
    expect(screen.getByText("Nenhum motoboy neste turno.")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Gerar PDF de todos" })).toBeNull();
    expect(screen.queryByText("Total do turno")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Fechar" }));
    expect(screen.getByText("Relatório fechado")).toBeInTheDocument();
  });

  it("closes on Escape", () => {
    storeNetwork();
    renderReport(finalReport);
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.getByText("Relatório fechado")).toBeInTheDocument();
  });
});
