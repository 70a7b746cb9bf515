import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { MemoryRouter } from "react-router-dom";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ConfirmProvider } from "../../frame/confirm/ConfirmProvider";
import { answerWatched } from "../../shift/report/testing/answerWatched";
import { deferred, jsonResponse } from "../../test/http";
import { IfoodStoresPage } from "../IfoodStoresPage";
import {
  centroDetail,
  ifoodUnavailable,
  merchantCentro,
  merchantUnlinked,
  merchantVila,
  notReleased,
  NOW,
  vilaDetail,
  vilaPause,
  weekAnswer,
} from "./testing/storesFixtures";
import { answer, signInAs, storesNetwork } from "./testing/storesNetwork";

vi.mock("../../service/realtime", () => import("../../dispatch/testing/fakeRealtime"));

const LIST = "GET /ifood/merchants";
const CENTRO = "/ifood/merchants/m-centro";
const VILA = "/ifood/merchants/m%2Fvila";

function fullNetwork() {
  return storesNetwork({
    [LIST]: answer(200, [merchantCentro, merchantVila, merchantUnlinked]),
    [`GET ${CENTRO}`]: answer(200, centroDetail),
    [`GET ${CENTRO}/interruptions`]: answer(200, []),
    [`GET ${CENTRO}/opening-hours`]: answer(200, weekAnswer),
    [`GET ${VILA}`]: answer(200, vilaDetail),
    [`GET ${VILA}/interruptions`]: answer(200, [vilaPause]),
    [`GET ${VILA}/opening-hours`]: answer(200, weekAnswer),
  });
}

function renderPage() {
  return render(
    <MemoryRouter initialEntries={["/lojas-ifood"]}>
      <ConfirmProvider>
        <IfoodStoresPage />
      </ConfirmProvider>
    </MemoryRouter>,
  );
}

const storeButton = (name: string) =>
  within(screen.getByRole("region", { name: "Lojas da conta" })).getByRole("button", {
    name: new RegExp(name),
  });

async function passTime(ms: number) {
  await act(async () => {
    vi.advanceTimersByTime(ms);
    await Promise.resolve();
  });
}

beforeEach(() => {
  signInAs("OWNER");
  // Intervals and the clock are the test's; time-outs stay real so answers still arrive.
  vi.useFakeTimers({ toFake: ["setInterval", "clearInterval", "Date"] });
  vi.setSystemTime(NOW);
});

afterEach(() => {
  vi.useRealTimers();
});

describe("IfoodStoresPage", () => {
  it("lists the stores with their status and shows the first one's detail, pauses and week", async () => {
    const network = fullNetwork();
    renderPage();
    expect(screen.getByText("Carregando…")).toBeInTheDocument();
    const centro = await screen.findByRole("button", { name: /Pizzaria Boa Centro/ });
    expect(centro).toHaveAttribute("aria-pressed", "true");
    expect(centro).toHaveTextContent("Aberta");
    expect(centro).toHaveTextContent("No iFood: Pizzaria Boa - Centro");
    // An active pause with iFood's own reason.
    const vila = storeButton("Pizzaria Boa Vila");
    expect(vila).toHaveTextContent("Pausada");
    expect(vila).toHaveTextContent("Loja pausada pelo parceiro");
    expect(vila).not.toHaveTextContent("No iFood");
    const sul = storeButton("Pizzaria Boa Sul");
    expect(sul).toHaveTextContent("Não autorizada");

    const detail = await screen.findByRole("region", { name: "Loja" });
    expect(await within(detail).findByText("Pizzaria Boa - Centro")).toBeInTheDocument();
    expect(detail).toHaveTextContent("Situação no iFood");
    expect(detail).toHaveTextContent("Entrega · App do iFoodDisponível");
    expect(detail).toHaveTextContent("Retirada · App do iFoodIndisponível · Retirada desativada");
    // Open: no explanation even though one operation is down.
    expect(within(detail).queryByRole("list", { name: "Por que a loja não vende" })).toBeNull();
    fireEvent.click(within(detail).getByRole("button", { name: "Ver detalhes" }));
    expect(detail).toHaveTextContent("Razão socialPizzaria Boa Ltda");
    expect(detail).toHaveTextContent("DescriçãoPizzas no forno a lenha");
    expect(detail).toHaveTextContent(
      "EndereçoRua Visconde do Rio Branco, 120 · Centro · Taubaté/SP · CEP 12020-040",
    );
    expect(within(detail).getByRole("button", { name: "Ocultar detalhes" })).toBeInTheDocument();

    expect(
      await within(screen.getByRole("region", { name: "Pausas" })).findByText(
        "Nenhuma pausa ativa.",
      ),
    ).toBeInTheDocument();
    const hours = screen.getByRole("region", { name: "Horário de funcionamento" });
    expect(await within(hours).findByText("11:00–15:00, 18:00–23:00")).toBeInTheDocument();
    // Only linked stores have their pauses read; the unlinked one is never asked about.
    expect(network.asked()).not.toContain("GET /ifood/merchants/m-sul/interruptions");
  });

  it("shows a paused store's reasons once and an unlinked store's message", async () => {
    fullNetwork();
    renderPage();
    fireEvent.click(await screen.findByRole("button", { name: /Pizzaria Boa Vila/ }));
    const detail = screen.getByRole("region", { name: "Loja" });
    const explanation = await within(detail).findByRole("list", {
      name: "Por que a loja não vende",
    });
    // The first operation's title equals the status reason shown, so only its subtitle stays.
    expect(
      within(explanation)
        .getAllByRole("listitem")
        .map((item) => item.textContent),
    ).toEqual([
      "Pausa criada pelo Gestor de Pedidos",
      "Fora do horário de funcionamentoAbre às 18:00",
    ]);
    const pauses = within(screen.getByRole("region", { name: "Pausas" })).getByRole("list");
    expect(pauses).toHaveTextContent("Muitos pedidos19:45 às 20:15Ativa");

    fireEvent.click(storeButton("Pizzaria Boa Sul"));
    const card = screen.getByRole("region", { name: "Loja" });
    expect(card).toHaveTextContent(
      "A loja não autorizou o acesso da Zumbra no Portal do Parceiro.",
    );
    expect(screen.queryByRole("region", { name: "Pausas" })).toBeNull();
    expect(screen.queryByRole("region", { name: "Horário de funcionamento" })).toBeNull();
  });

  it("after a pause is ended here, shows the store as unknown until iFood stops listing the pause", async () => {
    const network = fullNetwork();
    network.set(`DELETE ${VILA}/interruptions/pause-1`, () => jsonResponse(204));
    renderPage();
    fireEvent.click(await screen.findByRole("button", { name: /Pizzaria Boa Vila/ }));
    const pauses = screen.getByRole("region", { name: "Pausas" });
    fireEvent.click(await within(pauses).findByRole("button", { name: "Encerrar pausa" }));
    const question = await screen.findByRole("alertdialog");
    fireEvent.click(within(question).getByRole("button", { name: "Encerrar pausa" }));
    expect(await within(pauses).findByText("Pausa encerrada.")).toBeInTheDocument();
    // The reload after the end still finds the pause and the store closed.
    await waitFor(() => {
      expect(network.asked().filter((entry) => entry === LIST)).toHaveLength(2);
    });
    await waitFor(() => {
      expect(storeButton("Pizzaria Boa Vila")).toHaveTextContent(
        "Sem informaçãoPausa encerrada. O iFood pode levar alguns minutos para atualizar a situação.",
      );
    });
    expect(within(pauses).getByText("Nenhuma pausa ativa.")).toBeInTheDocument();

    network.set(`GET ${VILA}/interruptions`, answer(200, []));
    fireEvent.click(screen.getByRole("button", { name: "Atualizar" }));
    await waitFor(() => {
      expect(storeButton("Pizzaria Boa Vila")).toHaveTextContent(
        "FechadaLoja pausada pelo parceiro",
      );
    });
  });

  it("reloads every minute, and a failed reload keeps the list under a notice", async () => {
    const network = fullNetwork();
    renderPage();
    await screen.findByRole("button", { name: /Pizzaria Boa Centro/ });
    network.set(LIST, answer(502, ifoodUnavailable));
    await passTime(60_000);
    const notice = await screen.findByText("Não foi possível carregar as lojas do iFood");
    expect(notice.parentElement).toHaveTextContent(ifoodUnavailable.message);
    expect(storeButton("Pizzaria Boa Centro")).toBeInTheDocument();

    network.set(LIST, answer(200, [merchantCentro]));
    fireEvent.click(
      within(notice.parentElement as HTMLElement).getByRole("button", { name: "Tentar novamente" }),
    );
    await waitFor(() => {
      expect(screen.queryByText("Não foi possível carregar as lojas do iFood")).toBeNull();
    });
    expect(screen.queryByRole("button", { name: /Pizzaria Boa Vila/ })).toBeNull();
  });

  it("waits for iFood's release without polling; Atualizar still reads and resumes the polling", async () => {
    const network = storesNetwork({ [LIST]: answer(403, notReleased) });
    renderPage();
    expect(await screen.findByText("Aguardando liberação do iFood")).toBeInTheDocument();
    expect(
      screen.getByText(
        "Pausas e horários são configurados pelo Gestor de Pedidos até a liberação do iFood.",
      ),
    ).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Tentar novamente" })).toBeNull();
    await passTime(180_000);
    expect(network.asked()).toEqual([LIST]);

    network.set(LIST, answer(200, []));
    fireEvent.click(screen.getByRole("button", { name: "Atualizar" }));
    expect(await screen.findByText("Nenhuma loja do iFood conectada ainda.")).toBeInTheDocument();
    await passTime(60_000);
    await waitFor(() => {
      expect(network.asked()).toEqual([LIST, LIST, LIST]);
    });
  });

  it("drops the answer of a load overtaken by a newer one", async () => {
    const slow = deferred<Response>();
    const network = storesNetwork({ [LIST]: () => slow.promise });
    renderPage();
    await waitFor(() => {
      expect(network.asked()).toEqual([LIST]);
    });
    network.set(LIST, answer(200, []));
    await passTime(60_000);
    expect(await screen.findByText("Nenhuma loja do iFood conectada ainda.")).toBeInTheDocument();
    // An unlinked store asks for nothing more, so the late answer is handled once read.
    const late = answerWatched([merchantUnlinked]);
    slow.resolve(late.response);
    await act(async () => {
      await late.handled;
    });
    expect(screen.queryByRole("button", { name: /Pizzaria Boa Sul/ })).toBeNull();
    expect(screen.getByText("Nenhuma loja do iFood conectada ainda.")).toBeInTheDocument();
  });

  it("keeps the last detail when a read may pass, and reloads the list when iFood lost the store", async () => {
    const network = fullNetwork();
    renderPage();
    const detail = await screen.findByRole("region", { name: "Loja" });
    await within(detail).findByText("Pizzaria Boa - Centro");

    network.set(`GET ${CENTRO}`, answer(503, ifoodUnavailable));
    fireEvent.click(screen.getByRole("button", { name: "Atualizar" }));
    await waitFor(() => {
      expect(network.asked().filter((entry) => entry === `GET ${CENTRO}`)).toHaveLength(2);
    });
    await waitFor(() => {
      expect(screen.getByRole("button", { name: "Atualizar" })).toBeEnabled();
    });
    expect(within(detail).getByText("Pizzaria Boa - Centro")).toBeInTheDocument();
    expect(within(detail).queryByRole("alert")).toBeNull();

    const listReads = network.asked().filter((entry) => entry === LIST).length;
    network.set(`GET ${CENTRO}`, answer(404, { message: "Loja não encontrada no iFood." }));
    fireEvent.click(screen.getByRole("button", { name: "Atualizar" }));
    expect(await within(detail).findByText("Loja não encontrada no iFood.")).toBeInTheDocument();
    await waitFor(() => {
      expect(network.asked().filter((entry) => entry === LIST).length).toBe(listReads + 2);
    });
  });

  it("shows a failed first load as the page's notice with a retry", async () => {
    const network = storesNetwork({ [LIST]: answer(500, {}) });
    renderPage();
    const notice = await screen.findByRole("alert");
    expect(notice).toHaveTextContent("Não foi possível carregar as lojas do iFoodTente novamente.");
    network.set(LIST, answer(200, [merchantCentro]));
    fireEvent.click(within(notice).getByRole("button", { name: "Tentar novamente" }));
    expect(await screen.findByRole("button", { name: /Pizzaria Boa Centro/ })).toBeInTheDocument();
  });
});
