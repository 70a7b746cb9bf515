import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ConfirmProvider } from "../../frame/confirm/ConfirmProvider";
import type { ShiftMotoboy } from "../../dispatch/records/types";
import { deferred, jsonResponse } from "../../test/http";
import {
  courier,
  openShift,
  sent,
  signInWithChannel,
  stubService,
  type Answers,
} from "./testing/shiftFixture";
import { ShiftScheduleList, type ShiftScheduleListProps } from "./ShiftScheduleList";

vi.mock("../../service/realtime", () => import("../../dispatch/testing/fakeRealtime"));

const roster: ShiftMotoboy[] = [
  courier("m1", {
    name: "Ana",
    phone: "12991234567",
    busy: true,
    adjustmentsCount: 2,
    removable: false,
    removalBlockedReason: "Ana está em rota.",
  }),
  courier("m2", { name: "Bia" }),
  courier("m3", { name: "Caio" }),
];

const rates = [
  { motoboyId: "m1", name: "Ana", dailyRate: 55, storeDefaultDailyRate: 50 },
  { motoboyId: "m2", name: "Bia", dailyRate: null, storeDefaultDailyRate: 50 },
];

function renderList(answers: Answers = {}, props: Partial<ShiftScheduleListProps> = {}) {
  const network = stubService({
    "GET /shift/s1/daily-rates": () => jsonResponse(200, rates),
    ...answers,
  });
  const reload = vi.fn(() => Promise.resolve());
  const all: ShiftScheduleListProps = {
    shift: openShift,
    roster,
    ready: true,
    connected: true,
    reload,
    storeAskDailyRate: null,
    ...props,
  };
  const view = render(
    <ConfirmProvider>
      <ShiftScheduleList {...all} />
      <p>fora</p>
    </ConfirmProvider>,
  );
  const rerender = (next: Partial<ShiftScheduleListProps>) => {
    view.rerender(
      <ConfirmProvider>
        <ShiftScheduleList {...all} {...next} />
        <p>fora</p>
      </ConfirmProvider>,
    );
  };
  return { network, reload, rerender };
}

const row = (name: string) => screen.getByRole("listitem", { name });

beforeEach(() => {
  signInWithChannel();
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("ShiftScheduleList", () => {
  it("counts the free couriers once the data is ready", () => {
    const { rerender } = renderList({}, { ready: false });
    expect(screen.getByRole("button", { name: "Carregando…" })).toBeInTheDocument();
    rerender({ ready: true });
    expect(screen.getByRole("button", { name: "2 livres de 3" })).toHaveAttribute(
      "aria-expanded",
      "false",
    );
  });

  it("lists each courier with his state, phone, rate and adjustments", async () => {
    const user = userEvent.setup();
    renderList();
    await user.click(screen.getByRole("button", { name: "2 livres de 3" }));
    const ana = row("Ana");
    expect(within(ana).getByRole("img", { name: "Em rota" })).toBeInTheDocument();
    expect(within(ana).getByText("(12) 99123-4567")).toBeInTheDocument();
    expect(await within(ana).findByText(`Diária R$ 55,00`)).toBeInTheDocument();
    expect(within(ana).getByRole("button", { name: "Ajustes (2)" })).toBeInTheDocument();
    const bia = row("Bia");
    expect(within(bia).getByRole("img", { name: "Livre" })).toBeInTheDocument();
    expect(within(bia).getByText("Sem diária")).toBeInTheDocument();
    expect(within(bia).getByRole("button", { name: "Ajustes" })).toBeInTheDocument();
    // Caio is not in the rate map yet: no rate line at all.
    expect(row("Caio")).not.toHaveTextContent(/Diária|Sem diária/);
    expect(screen.getAllByRole("button", { name: "Tirar da escala" })).toHaveLength(3);
    expect(screen.getByRole("button", { name: "+ Escalar motoboy" })).toBeEnabled();
  });

  it("offers no removal and no scheduling while the channel is down", async () => {
    const user = userEvent.setup();
    renderList({}, { connected: false });
    await user.click(screen.getByRole("button", { name: "2 livres de 3" }));
    expect(screen.queryByRole("button", { name: "Tirar da escala" })).not.toBeInTheDocument();
    expect(screen.getByRole("button", { name: "+ Escalar motoboy" })).toBeDisabled();
  });

  it("says when nobody is scheduled and closes on a press outside", async () => {
    const user = userEvent.setup();
    renderList({}, { roster: [] });
    await user.click(screen.getByRole("button", { name: "0 livres de 0" }));
    expect(screen.getByText("Nenhum motoboy escalado neste turno.")).toBeInTheDocument();
    await user.click(screen.getByText("Nenhum motoboy escalado neste turno."));
    expect(screen.getByRole("region", { name: "Escala do turno" })).toBeInTheDocument();
    fireEvent.mouseDown(screen.getByText("fora"));
    expect(screen.queryByRole("region", { name: "Escala do turno" })).not.toBeInTheDocument();
  });

  it("reads the rates again when the loaded roster changes, keeping them when a read fails", async () => {
    let failing = false;
    const { network, rerender } = renderList({
      "GET /shift/s1/daily-rates": () =>
        failing ? jsonResponse(500, { message: "Falhou." }) : jsonResponse(200, rates),
    });
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "2 livres de 3" }));
    expect(await within(row("Ana")).findByText(`Diária R$ 55,00`)).toBeInTheDocument();
    failing = true;
    rerender({ roster: [...roster] });
    await waitFor(() => {
      expect(sent(network, "GET", "/shift/s1/daily-rates")).toHaveLength(2);
    });
    expect(within(row("Ana")).getByText(`Diária R$ 55,00`)).toBeInTheDocument();
  });

  it("uses only the newest rate read when two overlap", async () => {
    const first = deferred<Response>();
    let reads = 0;
    const { rerender } = renderList({
      "GET /shift/s1/daily-rates": () => {
        reads += 1;
        return reads === 1
          ? first.promise
          : jsonResponse(200, [{ motoboyId: "m1", dailyRate: 70 }]);
      },
    });
    rerender({ roster: [...roster] });
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "2 livres de 3" }));
    expect(await within(row("Ana")).findByText(`Diária R$ 70,00`)).toBeInTheDocument();
    await act(async () => {
      first.resolve(jsonResponse(200, rates));
      await first.promise;
    });
    expect(within(row("Ana")).getByText(`Diária R$ 70,00`)).toBeInTheDocument();
  });
});

describe("the ask option", () => {
  it("starts from the dashboard's store answer and toggles at once, keeping the reply", async () => {
    const answer = deferred<Response>();
    const { network } = renderList(
      { "PATCH /store/me/ask-daily-rate": () => answer.promise },
      { storeAskDailyRate: false },
    );
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "2 livres de 3" }));
    const box = screen.getByRole("checkbox", { name: "Perguntar a diária ao escalar" });
    expect(box).toHaveAttribute("id", "ask-daily-rate");
    expect(box).not.toBeChecked();
    await user.click(box);
    expect(box).toBeChecked();
    expect(box).toBeDisabled();
    expect(sent(network, "PATCH", "/store/me/ask-daily-rate")[0]?.body).toEqual({
      askDailyRateOnSchedule: true,
    });
    await act(async () => {
      answer.resolve(jsonResponse(200, { askDailyRateOnSchedule: true }));
      await answer.promise;
    });
    expect(box).toBeEnabled();
    expect(box).toBeChecked();
  });

  it.each([
    {
      name: "the service's reason",
      status: 403,
      body: { message: "Sem permissão." },
      text: "Sem permissão.",
    },
    {
      name: "the list's sentence without one",
      status: 500,
      body: {},
      text: "Não foi possível salvar a opção.",
    },
  ])("puts the old value back on failure, with $name", async ({ status, body, text }) => {
    renderList({ "PATCH /store/me/ask-daily-rate": () => jsonResponse(status, body) });
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "2 livres de 3" }));
    const box = screen.getByRole("checkbox", { name: "Perguntar a diária ao escalar" });
    expect(box).toBeChecked();
    await user.click(box);
    expect(await screen.findByText(text)).toBeInTheDocument();
    expect(box).toBeChecked();
    expect(box).toBeEnabled();
  });
});

describe("taking a courier off", () => {
  it("explains why a busy courier cannot leave and sends nothing", async () => {
    const { network } = renderList();
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "2 livres de 3" }));
    await user.click(within(row("Ana")).getByRole("button", { name: "Tirar da escala" }));
    const dialog = screen.getByRole("dialog", { name: "Não é possível tirar Ana da escala" });
    expect(dialog).toHaveTextContent("Ana está em rota.");
    await user.click(within(dialog).getByRole("button", { name: "Fechar" }));
    expect(sent(network, "DELETE", "/shift")).toHaveLength(0);
  });

  it("asks, removes and reloads the dashboard", async () => {
    const { network, reload } = renderList({
      "DELETE /shift/s1/motoboy/m2": () => new Response(null, { status: 204 }),
    });
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "2 livres de 3" }));
    await user.click(within(row("Bia")).getByRole("button", { name: "Tirar da escala" }));
    const dialog = screen.getByRole("alertdialog", { name: "Tirar Bia da escala?" });
    await user.click(within(dialog).getByRole("button", { name: "Tirar da escala" }));
    await waitFor(() => {
      expect(reload).toHaveBeenCalled();
    });
    expect(sent(network, "DELETE", "/shift/s1/motoboy/m2")).toHaveLength(1);
  });

  it("opens the list again with the service's reason when removal fails", async () => {
    renderList({
      "DELETE /shift/s1/motoboy/m2": () =>
        jsonResponse(409, { message: "Bia saiu com uma rota agora." }),
    });
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "2 livres de 3" }));
    await user.click(within(row("Bia")).getByRole("button", { name: "Tirar da escala" }));
    // The press on the confirmation closed the list.
    await user.click(
      within(screen.getByRole("alertdialog")).getByRole("button", { name: "Tirar da escala" }),
    );
    const panel = await screen.findByRole("region", { name: "Escala do turno" });
    expect(within(panel).getByRole("alert")).toHaveTextContent("Bia saiu com uma rota agora.");
    // Closing clears it.
    await user.click(screen.getByRole("button", { name: "2 livres de 3" }));
    await user.click(screen.getByRole("button", { name: "2 livres de 3" }));
    expect(screen.queryByText("Bia saiu com uma rota agora.")).not.toBeInTheDocument();
  });
});

describe("adjustments from the list", () => {
  it("closes the list and opens the courier's adjustments with his rate", async () => {
    renderList({
      "GET /shift/s1/adjustments": () =>
        jsonResponse(200, [
          {
            id: "a1",
            motoboyId: "m1",
            amount: 5,
            note: "gorjeta",
            createdAt: "2024-05-01T20:00:00Z",
          },
        ]),
    });
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "2 livres de 3" }));
    await within(row("Ana")).findByText(`Diária R$ 55,00`);
    await user.click(within(row("Ana")).getByRole("button", { name: "Ajustes (2)" }));
    expect(screen.queryByRole("region", { name: "Escala do turno" })).not.toBeInTheDocument();
    const dialog = screen.getByRole("dialog", { name: "Ajustes de Ana" });
    expect(within(dialog).getByText(`R$ 55,00`)).toBeInTheDocument();
    expect(await within(dialog).findByText(/gorjeta/)).toBeInTheDocument();
  });

  it("changes the rate from the adjustments and shows the one the service took", async () => {
    const { network, reload } = renderList({
      "PATCH /shift/s1/motoboy/m1/daily-rate": () => jsonResponse(200, { dailyRate: 60 }),
    });
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "2 livres de 3" }));
    await within(row("Ana")).findByText(`Diária R$ 55,00`);
    await user.click(within(row("Ana")).getByRole("button", { name: "Ajustes (2)" }));
    await user.click(screen.getByRole("button", { name: "Alterar diária" }));
    const rateDialog = screen.getByRole("dialog", { name: "Alterar diária de Ana" });
    const field = within(rateDialog).getByRole("textbox", { name: "Diária do dia" });
    expect(field).toHaveValue("55,00");
    await user.clear(field);
    await user.type(field, "5990{Enter}");
    await waitFor(() => {
      expect(
        screen.queryByRole("dialog", { name: "Alterar diária de Ana" }),
      ).not.toBeInTheDocument();
    });
    expect(sent(network, "PATCH", "/shift/s1/motoboy/m1/daily-rate")[0]?.body).toEqual({
      dailyRate: 59.9,
    });
    // The reply's rate is the one kept.
    expect(
      within(screen.getByRole("dialog", { name: "Ajustes de Ana" })).getByText(`R$ 60,00`),
    ).toBeInTheDocument();
    expect(reload).toHaveBeenCalled();
  });

  it("keeps the rate dialog open with the failure", async () => {
    renderList({
      "PATCH /shift/s1/motoboy/m1/daily-rate": () => jsonResponse(500, {}),
    });
    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "2 livres de 3" }));
    await within(row("Ana")).findByText(`Diária R$ 55,00`);
    await user.click(within(row("Ana")).getByRole("button", { name: "Ajustes (2)" }));
    await user.click(screen.getByRole("button", { name: "Alterar diária" }));
    const rateDialog = screen.getByRole("dialog", { name: "Alterar diária de Ana" });
    await user.click(within(rateDialog).getByRole("button", { name: "Alterar diária" }));
    expect(await within(rateDialog).findByRole("alert")).toHaveTextContent(
      "Não foi possível alterar a diária.",
    );
    expect(within(rateDialog).getByRole("button", { name: "Alterar diária" })).toBeEnabled();
  });
});
