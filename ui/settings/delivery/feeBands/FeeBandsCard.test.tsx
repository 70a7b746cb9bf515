import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { deferred, jsonResponse } from "../../../test/http";
import { renderCard, serviceWith, writesOf } from "../testing/cardHarness";
import { FeeBandsCard } from "./FeeBandsCard";

const NBSP = "\u00a0";
// As the service may send them: out of order, numbers as text.
const BANDS = [
  { maxKm: 6, price: 8 },
  { maxKm: 3, price: 5 },
];

const button = (name: string | RegExp) => screen.getByRole("button", { name });
const kmField = (n: number) => screen.getByLabelText(`Distância máxima da faixa ${n}, em km`);
const priceField = (km: string) => screen.getByLabelText(`Taxa da faixa até ${km} km`);
const type = (field: HTMLElement, value: string) => {
  fireEvent.change(field, { target: { value } });
};

function dialog() {
  return screen.getByRole("alertdialog", { name: "Salvar as faixas de taxa?" });
}

describe("the fee bands card", () => {
  it("shows the saved bands in km order behind a toggle", () => {
    renderCard(<FeeBandsCard bands={BANDS} locked={false} />);
    expect(screen.queryByRole("list", { name: "Faixas de taxa" })).not.toBeInTheDocument();
    fireEvent.click(button("Ver faixas (2)"));
    const rows = within(screen.getByRole("list", { name: "Faixas de taxa" })).getAllByRole(
      "listitem",
    );
    expect(rows.map((row) => row.textContent)).toEqual([
      `Até 3 kmR$${NBSP}5,00`,
      `Até 6 kmR$${NBSP}8,00`,
    ]);
    fireEvent.click(button("Ocultar faixas"));
    expect(screen.queryByRole("list", { name: "Faixas de taxa" })).not.toBeInTheDocument();
  });

  it("lets a cashier read the bands but not edit them", () => {
    renderCard(<FeeBandsCard bands={BANDS} locked />);
    expect(screen.queryByRole("button", { name: "Editar faixas" })).not.toBeInTheDocument();
    expect(screen.getByText("Somente o proprietário altera as faixas de taxa.")).toBeVisible();
  });

  it("says orders go without a fee when there is no band", () => {
    renderCard(<FeeBandsCard bands={[]} locked />);
    expect(
      screen.getByText("Nenhuma faixa configurada. Os pedidos serão lançados sem taxa."),
    ).toBeVisible();
    expect(screen.getByText("Somente o proprietário altera as faixas de taxa.")).toBeVisible();
  });

  it("asks with every change in km order, then saves the sorted list", async () => {
    const network = serviceWith({
      "PATCH /store/me/delivery-ranges": () => jsonResponse(200, { name: "Loja" }),
    });
    renderCard(<FeeBandsCard bands={BANDS} locked={false} />);
    fireEvent.click(button("Editar faixas"));
    expect(screen.getByText("Nenhuma alteração.")).toBeVisible();
    expect(button("Salvar faixas")).toBeDisabled();

    type(priceField("3"), "5,50");
    fireEvent.click(screen.getAllByRole("button", { name: "Remover faixa" })[1] as HTMLElement);
    fireEvent.click(button("+ Adicionar faixa"));
    type(kmField(2), "10");
    expect(screen.getAllByText("3 km")).toHaveLength(1);
    type(priceField("10"), "12,00");
    fireEvent.click(button("Salvar faixas"));

    const asked = dialog();
    expect(within(asked).getByText("Estas faixas mudam:")).toBeVisible();
    expect(
      within(asked)
        .getAllByRole("listitem")
        .map((line) => line.textContent),
    ).toEqual([
      `Até 3 km: R$${NBSP}5,00 → R$${NBSP}5,50`,
      `Até 6 km: R$${NBSP}8,00 → faixa removida`,
      `Até 10 km: faixa nova → R$${NBSP}12,00`,
    ]);
    fireEvent.click(within(asked).getByRole("button", { name: "Salvar faixas" }));

    expect(await screen.findByText("Faixas salvas.")).toBeVisible();
    expect(writesOf(network)).toEqual([
      [
        "PATCH",
        "/store/me/delivery-ranges",
        {
          ranges: [
            { maxKm: 3, price: 5.5 },
            { maxKm: 10, price: 12 },
          ],
        },
      ],
    ]);
    fireEvent.click(button("Ocultar faixas"));
    fireEvent.click(button("Ver faixas (2)"));
    expect(screen.getByText("Até 10 km")).toBeVisible();

    fireEvent.click(button("Editar faixas"));
    expect(screen.queryByText("Faixas salvas.")).not.toBeInTheDocument();
  });

  it("saves an empty list after warning that orders go without a fee", async () => {
    const network = serviceWith({
      "PATCH /store/me/delivery-ranges": () => jsonResponse(200, {}),
    });
    renderCard(<FeeBandsCard bands={BANDS} locked={false} />);
    fireEvent.click(button("Editar faixas"));
    for (const remove of screen.getAllByRole("button", { name: "Remover faixa" })) {
      fireEvent.click(remove);
    }
    expect(
      screen.getByText("Nenhuma faixa configurada. Os pedidos serão lançados sem taxa."),
    ).toBeVisible();
    fireEvent.click(button("Salvar faixas"));
    expect(
      within(dialog()).getByText(/^Sem nenhuma faixa, os pedidos são lançados sem taxa\. /),
    ).toBeVisible();
    fireEvent.click(within(dialog()).getByRole("button", { name: "Salvar faixas" }));
    await screen.findByText("Faixas salvas.");
    expect(writesOf(network)).toEqual([["PATCH", "/store/me/delivery-ranges", { ranges: [] }]]);
  });

  it("says what is wrong only after a save was tried, and asks nothing", () => {
    const network = serviceWith({});
    renderCard(<FeeBandsCard bands={BANDS} locked={false} />);
    fireEvent.click(button("Editar faixas"));
    type(kmField(1), "0");
    expect(
      screen.queryByText("Informe a distância e o valor de todas as faixas."),
    ).not.toBeInTheDocument();
    fireEvent.click(button("Salvar faixas"));
    expect(screen.getByRole("alert")).toHaveTextContent(
      "Informe a distância e o valor de todas as faixas.",
    );
    type(kmField(1), "6,0");
    expect(screen.getByRole("alert")).toHaveTextContent("Há faixas com a mesma distância máxima.");
    expect(screen.queryByRole("alertdialog")).not.toBeInTheDocument();
    expect(writesOf(network)).toEqual([]);
  });

  it("sends nothing when the question is refused, and drops the edit on cancel", () => {
    const network = serviceWith({});
    renderCard(<FeeBandsCard bands={BANDS} locked={false} />);
    fireEvent.click(button("Editar faixas"));
    type(priceField("6"), "9,00");
    fireEvent.click(button("Salvar faixas"));
    fireEvent.click(within(dialog()).getByRole("button", { name: "Voltar" }));
    expect(writesOf(network)).toEqual([]);
    expect(priceField("6")).toHaveValue("9,00");

    fireEvent.click(button("Cancelar"));
    fireEvent.click(button("Editar faixas"));
    expect(priceField("6")).toHaveValue("8,00");
  });

  it("locks the editor while saving and keeps the edit with the service's message on failure", async () => {
    const answer = deferred<Response>();
    serviceWith({ "PATCH /store/me/delivery-ranges": () => answer.promise });
    renderCard(<FeeBandsCard bands={BANDS} locked={false} />);
    fireEvent.click(button("Editar faixas"));
    type(priceField("3"), "6,00");
    fireEvent.click(button("Salvar faixas"));
    fireEvent.click(within(dialog()).getByRole("button", { name: "Salvar faixas" }));

    await waitFor(() => {
      expect(button("Salvando…")).toBeDisabled();
    });
    expect(priceField("3")).toBeDisabled();
    expect(button("Cancelar")).toBeDisabled();
    expect(button("+ Adicionar faixa")).toBeDisabled();

    answer.resolve(jsonResponse(400, { message: "A taxa de uma faixa vai até R$ 1.000,00." }));
    expect(await screen.findByRole("alert")).toHaveTextContent(
      "A taxa de uma faixa vai até R$ 1.000,00.",
    );
    expect(priceField("3")).toHaveValue("6,00");
    expect(button("Salvar faixas")).toBeEnabled();
  });

  it("falls back to its own sentence when the service sends no message", async () => {
    serviceWith({ "PATCH /store/me/delivery-ranges": () => jsonResponse(500, {}) });
    renderCard(<FeeBandsCard bands={BANDS} locked={false} />);
    fireEvent.click(button("Editar faixas"));
    type(priceField("3"), "6,00");
    fireEvent.click(button("Salvar faixas"));
    fireEvent.click(within(dialog()).getByRole("button", { name: "Salvar faixas" }));
    expect(await screen.findByRole("alert")).toHaveTextContent(
      "Não foi possível salvar as faixas.",
    );
  });
});
