import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ConfirmProvider } from "../../frame/confirm/ConfirmProvider";
import { jsonResponse, type SeenRequest } from "../../test/http";
import type { IfoodErrorNotice } from "../errors/ifoodErrorNotice";
import { localTime, NOW, vilaPause } from "../stores/testing/storesFixtures";
import { storesNetwork, type Route } from "../stores/testing/storesNetwork";
import type { Pause } from "./pause";
import { servicePauseRequests } from "./pauseRequests";
import { PausesCard } from "./PausesCard";
import { PauseSync } from "./pauseSync";

const BASE = "/ifood/merchants/m%2Fvila/interruptions";
const scheduled: Pause = {
  id: "pause-2",
  description: "Falta de ingrediente",
  start: localTime(21, 0),
  end: localTime(21, 30),
};
const created = {
  id: "pause-9",
  description: "Falta de motoboys",
  start: localTime(20, 0),
  end: localTime(21, 0),
};

function renderCard(
  read: Pause[] | null,
  routes: Record<string, Route>,
  options: { canManage?: boolean; loadNotice?: IfoodErrorNotice } = {},
) {
  const network = storesNetwork(routes);
  const sync = new PauseSync(servicePauseRequests);
  sync.ingestRead("m/vila", read);
  const onReload = vi.fn();
  render(
    <ConfirmProvider>
      <PausesCard
        merchantId="m/vila"
        storeName="Pizzaria Boa Vila"
        sync={sync}
        clock={NOW.getTime()}
        canManage={options.canManage ?? true}
        loadNotice={options.loadNotice ?? null}
        onReload={onReload}
      />
    </ConfirmProvider>,
  );
  return { network, onReload, card: screen.getByRole("region", { name: "Pausas" }) };
}

const press = (name: string) => {
  fireEvent.click(screen.getByRole("button", { name }));
};

function choose(duration: string, reason: string) {
  fireEvent.click(within(screen.getByRole("group", { name: "Duração" })).getByText(duration));
  fireEvent.click(within(screen.getByRole("group", { name: "Motivo" })).getByText(reason));
}

const bodies = (requests: SeenRequest[]) =>
  requests.filter((request) => request.method !== "GET").map((request) => request.body);

beforeEach(() => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(NOW);
});

afterEach(() => {
  vi.useRealTimers();
});

describe("PausesCard", () => {
  it("replaces the active pause, keeps the scheduled one and marks the new one until iFood lists it", async () => {
    const { network, onReload, card } = renderCard([vilaPause, scheduled], {
      [`POST ${BASE}`]: () => jsonResponse(201, created),
      [`DELETE ${BASE}/pause-1`]: () => jsonResponse(204),
    });
    expect(card).toHaveTextContent("A pausa ativa agora será encerrada. As agendadas continuam.");
    expect(screen.getByRole("button", { name: "Substituir pausa" })).toBeDisabled();
    choose("1 h", "Falta de motoboys");
    press("Substituir pausa");
    expect(await within(card).findByText("Pausa substituída.")).toBeInTheDocument();
    expect(network.asked("POST").concat(network.asked("DELETE"))).toEqual([
      `POST ${BASE}`,
      `DELETE ${BASE}/pause-1`,
    ]);
    expect(bodies(network.seen.requests)).toEqual([
      { durationMinutes: 60, note: "Falta de motoboys" },
      undefined,
    ]);
    expect(onReload).toHaveBeenCalledTimes(1);
    // The form is cleared.
    expect(
      within(screen.getByRole("group", { name: "Duração" }))
        .getByText("1 h")
        .closest("button"),
    ).toHaveAttribute("aria-pressed", "false");
    const rows = within(within(card).getByRole("list")).getAllByRole("listitem");
    expect(rows.map((row) => row.textContent)).toEqual([
      "Falta de motoboys20:00 às 21:00AtivaConfirmando no iFoodEncerrar pausa",
      "Falta de ingrediente21:00 às 21:30AgendadaEncerrar pausa",
    ]);
  });

  it("says so when the new pause was created but the old one could not be ended", async () => {
    const { card, onReload } = renderCard([vilaPause], {
      [`POST ${BASE}`]: () => jsonResponse(201, created),
      [`DELETE ${BASE}/pause-1`]: () =>
        jsonResponse(502, { message: "O iFood não respondeu.", code: "IFOOD_UNAVAILABLE" }),
    });
    expect(card).toHaveTextContent("A pausa ativa agora será encerrada.");
    choose("15 min", "Muitos pedidos");
    press("Substituir pausa");
    const notice = await within(card).findByRole("alert");
    expect(notice).toHaveTextContent(
      "A pausa anterior continua ativaA pausa nova foi criada, mas a anterior não foi encerrada. O iFood não respondeu. Use “Encerrar pausa” na lista.",
    );
    expect(within(notice).queryByRole("button")).toBeNull();
    expect(onReload).toHaveBeenCalledTimes(1);
  });

  it("warns that a create without an answer may have happened, and keeps the form", async () => {
    const { card, onReload } = renderCard([], {
      [`POST ${BASE}`]: () => Promise.reject(new TypeError("Failed to fetch")),
    });
    expect(screen.getByRole("button", { name: "Criar pausa" })).toBeDisabled();
    choose("30 min", "Outro");
    const reason = screen.getByRole("textbox", { name: "Descreva o motivo" });
    expect(reason).toHaveFocus();
    expect(reason).toHaveAttribute("placeholder", "Ex.: Queda de energia");
    fireEvent.change(reason, { target: { value: "   " } });
    expect(screen.getByRole("button", { name: "Criar pausa" })).toBeDisabled();
    fireEvent.change(reason, { target: { value: " Queda de energia" } });
    expect(card).toHaveTextContent("17/255");
    press("Criar pausa");
    const notice = await within(card).findByRole("alert");
    expect(notice).toHaveTextContent("Não foi possível criar a pausa");
    expect(notice).toHaveTextContent(
      "A pausa pode ter sido criada. Verifique a lista antes de repetir.",
    );
    expect(reason).toHaveValue(" Queda de energia");
    expect(onReload).not.toHaveBeenCalled();
  });

  it("ends a pause after the question, counting one iFood no longer has as ended", async () => {
    const { network, card, onReload } = renderCard([vilaPause], {
      [`DELETE ${BASE}/pause-1`]: () => jsonResponse(404, { message: "Não encontrado." }),
    });
    press("Encerrar pausa");
    const question = await screen.findByRole("alertdialog");
    expect(question).toHaveTextContent("Encerrar a pausa?");
    expect(question).toHaveTextContent(
      "A pausa será removida no iFood. A loja volta a receber pedidos se estiver dentro do horário de funcionamento.",
    );
    expect(
      within(question)
        .getAllByRole("listitem")
        .map((line) => line.textContent),
    ).toEqual(["Loja: Pizzaria Boa Vila", "Motivo: Muitos pedidos", "Pausa das 19:45 às 20:15"]);
    fireEvent.click(within(question).getByRole("button", { name: "Encerrar pausa" }));
    expect(await within(card).findByText("Pausa encerrada.")).toBeInTheDocument();
    expect(card).toHaveTextContent("O iFood pode levar alguns minutos para exibir a alteração.");
    expect(within(card).getByText("Nenhuma pausa ativa.")).toBeInTheDocument();
    expect(network.asked("DELETE")).toEqual([`DELETE ${BASE}/pause-1`]);
    expect(onReload).toHaveBeenCalledTimes(1);
  });

  it("sends nothing when the question is refused", async () => {
    const { network } = renderCard([vilaPause], {});
    press("Encerrar pausa");
    fireEvent.click(
      within(await screen.findByRole("alertdialog")).getByRole("button", { name: "Voltar" }),
    );
    await waitFor(() => {
      expect(screen.queryByRole("alertdialog")).toBeNull();
    });
    await act(async () => {
      await Promise.resolve();
    });
    expect(network.asked()).toEqual([]);
  });

  it("shows only the list to a role that may not manage pauses", () => {
    const { card } = renderCard([vilaPause], {}, { canManage: false });
    expect(within(card).queryByRole("group", { name: "Duração" })).toBeNull();
    expect(within(card).queryByRole("button")).toBeNull();
    expect(card).toHaveTextContent("Muitos pedidos19:45 às 20:15Ativa");
  });

  it("shows the page's failed read with a retry, and waits for the first read", () => {
    const notice: IfoodErrorNotice = {
      tone: "error",
      title: "Não foi possível carregar as pausas",
      message: "Tente novamente.",
      retryable: true,
      refresh: false,
    };
    const { card, onReload } = renderCard(null, {}, { loadNotice: notice });
    fireEvent.click(within(card).getByRole("button", { name: "Tentar novamente" }));
    expect(onReload).toHaveBeenCalledTimes(1);
  });

  it("shows Carregando… before anything was read", () => {
    const { card } = renderCard(null, {});
    expect(within(card).getByText("Carregando…")).toBeInTheDocument();
  });
});
