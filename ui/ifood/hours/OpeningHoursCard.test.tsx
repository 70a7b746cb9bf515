import { fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { ConfirmProvider } from "../../frame/confirm/ConfirmProvider";
import { weekAnswer } from "../stores/testing/storesFixtures";
import { answer, storesNetwork, type Route } from "../stores/testing/storesNetwork";
import { OpeningHoursCard } from "./OpeningHoursCard";

const HOURS = "/ifood/merchants/m%2Fvila/opening-hours";

function renderCard(routes: Record<string, Route>, canEdit = true) {
  const network = storesNetwork(routes);
  const onStoreGone = vi.fn();
  render(
    <ConfirmProvider>
      <OpeningHoursCard
        merchantId="m/vila"
        storeName="Pizzaria Boa Vila"
        canEdit={canEdit}
        onStoreGone={onStoreGone}
      />
    </ConfirmProvider>,
  );
  return {
    network,
    onStoreGone,
    card: screen.getByRole("region", { name: "Horário de funcionamento" }),
  };
}

const rowsOf = (card: HTMLElement) =>
  Array.from(card.querySelectorAll(".hours-week__row")).map((row) => row.textContent);

const timeField = (name: string) => screen.getByLabelText(name);

describe("OpeningHoursCard", () => {
  it("shows the week iFood holds; only the owner may change it", async () => {
    const { card } = renderCard({ [`GET ${HOURS}`]: answer(200, weekAnswer) }, false);
    expect(within(card).getByText("Carregando…")).toBeInTheDocument();
    await within(card).findByText("11:00–15:00, 18:00–23:00");
    expect(rowsOf(card)).toEqual([
      "Segunda-feira11:00–15:00, 18:00–23:00",
      "Terça-feiraFechada",
      "Quarta-feiraFechada",
      "Quinta-feiraFechada",
      "Sexta-feira18:00–00:00",
      "Sábado18:00–00:00",
      "DomingoFechada",
    ]);
    expect(card).toHaveTextContent("Somente o proprietário altera o horário de funcionamento.");
    expect(within(card).queryByRole("button", { name: "Editar horário" })).toBeNull();
  });

  it("edits, checks, asks and saves the whole week", async () => {
    const { network, card } = renderCard({
      [`GET ${HOURS}`]: answer(200, weekAnswer),
      // iFood answers the week it still holds.
      [`PUT ${HOURS}`]: answer(200, weekAnswer),
    });
    fireEvent.click(await within(card).findByRole("button", { name: "Editar horário" }));
    expect(card).toHaveTextContent("Nenhuma alteração.");
    expect(within(card).getByRole("button", { name: "Salvar horário" })).toBeDisabled();

    const sunday = within(card).getByText("Domingo").closest(".hours-editor__day") as HTMLElement;
    fireEvent.click(within(sunday).getByRole("button", { name: "Adicionar horário" }));
    fireEvent.click(within(card).getByRole("button", { name: "Salvar horário" }));
    expect(within(card).getByRole("alert")).toHaveTextContent(
      "Informe o início e o fim do horário de domingo.",
    );
    expect(screen.queryByRole("alertdialog")).toBeNull();

    fireEvent.change(timeField("Domingo: início do horário 1"), { target: { value: "11:00" } });
    fireEvent.change(timeField("Domingo: fim do horário 1"), { target: { value: "15:00" } });
    const monday = within(card)
      .getByText("Segunda-feira")
      .closest(".hours-editor__day") as HTMLElement;
    fireEvent.click(within(monday).getAllByRole("button", { name: "Remover" })[1] as HTMLElement);
    expect(within(card).queryByRole("alert")).toBeNull();
    fireEvent.click(within(card).getByRole("button", { name: "Salvar horário" }));

    const question = await screen.findByRole("alertdialog");
    expect(question).toHaveTextContent("Salvar o horário de funcionamento?");
    expect(question).toHaveTextContent(
      "Pizzaria Boa Vila: o horário atual será substituído no iFood. Dias que mudam:",
    );
    expect(
      within(question)
        .getAllByRole("listitem")
        .map((line) => line.textContent),
    ).toEqual([
      "Segunda-feira: 11:00–15:00, 18:00–23:00 → 11:00–15:00",
      "Domingo: Fechada → 11:00–15:00",
    ]);
    fireEvent.click(within(question).getByRole("button", { name: "Salvar horário" }));

    expect(await within(card).findByText("Horário salvo.")).toBeInTheDocument();
    expect(card).toHaveTextContent("O iFood pode levar alguns minutos para exibir a alteração.");
    expect(rowsOf(card)[0]).toBe("Segunda-feira11:00–15:00");
    expect(rowsOf(card)[6]).toBe("Domingo11:00–15:00");
    const put = network.seen.requests.find((request) => request.method === "PUT");
    expect(put?.body).toEqual({
      shifts: [
        { dayOfWeek: "MONDAY", start: "11:00", end: "15:00" },
        { dayOfWeek: "FRIDAY", start: "18:00", end: "00:00" },
        { dayOfWeek: "SATURDAY", start: "18:00", end: "00:00" },
        { dayOfWeek: "SUNDAY", start: "11:00", end: "15:00" },
      ],
    });
  });

  it("keeps the editor open with the notice when a save gets no answer", async () => {
    const { card, network } = renderCard({
      [`GET ${HOURS}`]: answer(200, weekAnswer),
      [`PUT ${HOURS}`]: () => Promise.reject(new TypeError("Failed to fetch")),
    });
    fireEvent.click(await within(card).findByRole("button", { name: "Editar horário" }));
    fireEvent.click(within(card).getAllByRole("button", { name: "Remover" })[0] as HTMLElement);
    fireEvent.click(within(card).getByRole("button", { name: "Salvar horário" }));
    fireEvent.click(
      within(await screen.findByRole("alertdialog")).getByRole("button", {
        name: "Salvar horário",
      }),
    );
    const notice = await within(card).findByText("Não foi possível salvar o horário");
    expect(notice.parentElement).toHaveTextContent(
      "O horário pode ter sido salvo. Verifique a semana antes de repetir.",
    );
    expect(within(card).getByRole("button", { name: "Salvar horário" })).toBeEnabled();
    expect(network.asked("PUT")).toEqual([`PUT ${HOURS}`]);
  });

  it("offers a retry after a failed read, and tells the page when iFood lost the store", async () => {
    const { card, network, onStoreGone } = renderCard({
      [`GET ${HOURS}`]: answer(429, {
        message: "Muitas consultas ao iFood.",
        code: "IFOOD_RATE_LIMITED",
      }),
    });
    expect(await within(card).findByText("Muitas consultas ao iFood.")).toBeInTheDocument();
    expect(onStoreGone).not.toHaveBeenCalled();
    network.set(`GET ${HOURS}`, answer(404, { message: "Loja não encontrada." }));
    fireEvent.click(within(card).getByRole("button", { name: "Tentar novamente" }));
    expect(await within(card).findByText("Loja não encontrada.")).toBeInTheDocument();
    expect(within(card).queryByRole("button", { name: "Tentar novamente" })).toBeNull();
    expect(onStoreGone).toHaveBeenCalledTimes(1);
  });
});
