import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { reportClientError } from "../../../frame/errorReport";
import { renderReport, signIn, storeNetwork } from "../testing/renderReport";
import { finalReport, openReport } from "../testing/reportFixtures";

vi.mock("../../../frame/errorReport", () => ({ reportClientError: vi.fn() }));

const printed = () => document.body.querySelector<HTMLElement>(":scope > .shift-print");
const pages = () => [...(printed()?.querySelectorAll<HTMLElement>(".sp-page") ?? [])];
const cellTexts = (row: Element) =>
  [...row.querySelectorAll("th, td")].map((cell) => cell.textContent.replace(/\s/g, " "));
const rowsOf = (table: Element | null | undefined, part = "tbody") =>
  [...(table?.querySelectorAll(`${part} tr`) ?? [])].map(cellTexts);

async function pressWhenReady(name: string, inside: HTMLElement = document.body) {
  const button = within(inside).getByRole("button", { name });
  await waitFor(() => {
    expect(button).toBeEnabled();
  });
  fireEvent.click(button);
}

beforeEach(() => {
  signIn();
  document.title = "Zumbra";
});

describe("printing the shift report", () => {
  it("builds every page before printing, under the file name, and gives the title back once", async () => {
    storeNetwork();
    const { print } = renderReport(finalReport);
    const seenWhilePrinting: { title: string; pages: number }[] = [];
    print.mockImplementation(() => {
      seenWhilePrinting.push({ title: document.title, pages: pages().length });
    });
    expect(printed()).toBeNull();

    await pressWhenReady("Gerar PDF de todos");
    expect(seenWhilePrinting).toEqual([
      { title: "Relatorio Pizzaria Boa Centro 2025-01-31 Todos", pages: 4 },
    ]);
    expect(printed()).toHaveAttribute("aria-hidden", "true");
    expect(printed()).not.toBeVisible();
    expect(document.title).toBe("Relatorio Pizzaria Boa Centro 2025-01-31 Todos");
    window.dispatchEvent(new Event("afterprint"));
    expect(document.title).toBe("Zumbra");
    document.title = "Relatórios";
    window.dispatchEvent(new Event("afterprint"));
    expect(document.title).toBe("Relatórios");
  });

  it("rebuilds the document for one courier, and drops it with the dialog", async () => {
    storeNetwork();
    const { print } = renderReport(finalReport);
    const titles: string[] = [];
    print.mockImplementation(() => {
      titles.push(document.title);
      window.dispatchEvent(new Event("afterprint"));
    });
    await pressWhenReady("Gerar PDF de todos");
    await pressWhenReady("Gerar PDF", screen.getByRole("region", { name: "Carla Dias" }));
    expect(titles).toEqual([
      "Relatorio Pizzaria Boa Centro 2025-01-31 Todos",
      "Relatorio Pizzaria Boa Centro 2025-01-31 Carla Dias",
    ]);
    expect(pages()).toHaveLength(1);
    const header = pages()[0]?.querySelector(".sp-header");
    expect(header?.querySelector("h1")?.textContent).toBe("Relatório do turno");
    expect([...(header?.querySelectorAll("dt, dd") ?? [])].map((item) => item.textContent)).toEqual(
      [
        "Loja",
        "Pizzaria Boa/Centro",
        "Abertura",
        "31/01/2025, 18:00",
        "Fechamento",
        "31/01/2025, 23:40",
        "Motoboy",
        "Carla Dias",
      ],
    );

    fireEvent.click(screen.getByRole("button", { name: "Fechar" }));
    expect(printed()).toBeNull();
    expect(document.title).toBe("Zumbra");
  });

  it("gives the title back at once and reports a print that cannot start", async () => {
    storeNetwork();
    const { print } = renderReport(finalReport);
    const failure = new Error("printing is blocked");
    print.mockImplementation(() => {
      throw failure;
    });
    await pressWhenReady("Gerar PDF de todos");
    expect(document.title).toBe("Zumbra");
    expect(reportClientError).toHaveBeenCalledWith(failure);
  });
});

describe("the printed document", () => {
  it("sums up the store on the first page, the negative total underlined", async () => {
    storeNetwork();
    renderReport(finalReport);
    await pressWhenReady("Gerar PDF de todos");
    const [summary] = pages();
    expect(summary?.querySelector("h2")?.textContent).toBe("Resumo da loja");
    const table = summary?.querySelector(".sp-table");
    expect(rowsOf(table, "thead")).toEqual([
      ["Motoboy", "Entregas", "Diária", "Ajustes", "Taxas", "Total"],
    ]);
    expect(rowsOf(table)).toEqual([
      ["Ana Souza", "5 entregas", "R$ 50,00", "+ R$ 5,00", "R$ 35,00", "R$ 90,00"],
      ["Bruno Lima", "3 entregas", "R$ 60,00", "—", "R$ 15,00", "R$ 75,00"],
      ["Carla Dias", "2 entregas", "Sem diária", "− R$ 40,00", "R$ 12,00", "-R$ 28,00"],
    ]);
    const carlaRow = table?.querySelectorAll("tbody tr")[2];
    expect(carlaRow?.querySelector(".sp-strong .sp-neg")?.textContent).toMatch(/^-R\$/);
    expect(carlaRow?.querySelectorAll(".sp-neg")).toHaveLength(2);
    expect(rowsOf(table, "tfoot")).toEqual([["Total do turno", "R$ 137,00"]]);
    expect(table?.querySelector("tfoot tr")).toHaveClass("sp-grand");
    expect(
      [...(summary?.querySelectorAll(".sp-note") ?? [])].map((note) => note.textContent),
    ).toEqual(["Total parcial. 1 motoboy sem diária."]);
  });

  it("prints a courier's pay, fee groups and delivery lines", async () => {
    storeNetwork();
    renderReport(finalReport);
    await pressWhenReady("Gerar PDF", screen.getByRole("region", { name: "Ana Souza" }));
    const [page] = pages();
    const [pay, fees, total, lines] = [...(page?.querySelectorAll(".sp-table") ?? [])];
    expect(pay).toHaveClass("sp-pay");
    expect(rowsOf(pay)).toEqual([
      ["Diária", "R$ 50,00"],
      ["Ajustes", "+ R$ 5,00"],
      ["Gorjeta", "+ R$ 5,00"],
    ]);
    expect(pay?.querySelectorAll("tr")[2]).toHaveClass("sp-sub");
    expect([...(page?.querySelectorAll("h2") ?? [])].map((h) => h.textContent)).toEqual([
      "Taxas de entrega",
      "Entregas",
    ]);
    expect(rowsOf(fees)).toEqual([
      ["1 ×", "R$ 5,00", "= R$ 5,00"],
      ["3 ×", "R$ 7,00", "= R$ 21,00"],
      ["1 ×", "R$ 9,00", "= R$ 9,00"],
    ]);
    expect(rowsOf(fees, "tfoot")).toEqual([["Taxas · 5 entregas", "R$ 35,00"]]);
    expect(total).toHaveClass("sp-total");
    expect(rowsOf(total)).toEqual([["Total", "R$ 90,00"]]);
    expect(lines).toHaveClass("sp-lines");
    expect(rowsOf(lines, "thead")).toEqual([["Pedido", "Taxa"]]);
    expect(rowsOf(lines).at(-1)).toEqual(["#M5Informada pela loja", "R$ 9,00"]);
    expect(lines?.querySelector(".sp-tag")?.textContent).toBe("Informada pela loja");
    expect(page?.querySelector(".sp-note")).toBeNull();
  });

  it("notes a missing fee under the fee groups of a report read before the close", async () => {
    storeNetwork();
    renderReport(openReport);
    await pressWhenReady("Gerar PDF", screen.getByRole("region", { name: "Ana Souza" }));
    const [page] = pages();
    const fees = page?.querySelectorAll(".sp-table")[1];
    expect(rowsOf(fees)).toEqual([
      ["1 ×", "R$ 5,00", "= R$ 5,00"],
      ["3 ×", "R$ 7,00", "= R$ 21,00"],
    ]);
    expect(rowsOf(fees, "tfoot")).toEqual([["Taxas · 5 entregas", "R$ 26,00"]]);
    expect([...(page?.querySelectorAll(".sp-note") ?? [])].map((note) => note.textContent)).toEqual(
      [
        "1 entrega com taxa não informada · Sem valor no total",
        "Total parcial. 1 motoboy sem diária.",
      ],
    );
  });

  it("says so when a courier has nothing to receive", async () => {
    storeNetwork();
    renderReport([{ ...(finalReport[0] ?? fail()), deliveries: [], deliveryTotal: 0 }]);
    await pressWhenReady("Gerar PDF", screen.getByRole("region", { name: "Ana Souza" }));
    const [page] = pages();
    expect(rowsOf(page?.querySelectorAll(".sp-table")[1])).toEqual([["Nenhuma taxa a receber."]]);
    expect(page?.textContent).toContain("Nenhuma entrega.");
    expect(page?.querySelector(".sp-lines")).toBeNull();
  });
});

function fail(): never {
  throw new Error("the recorded report has no courier");
}
