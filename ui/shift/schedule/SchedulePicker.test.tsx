import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ConfirmProvider } from "../../frame/confirm/ConfirmProvider";
import { supportTrail } from "../../frame/supportTrail";
import { deferred, jsonResponse } from "../../test/http";
import {
  courier,
  openShift,
  sent,
  signInWithChannel,
  stubService,
  type Answers,
} from "./testing/shiftFixture";
import { ShiftScheduleList } from "./ShiftScheduleList";

vi.mock("../../service/realtime", () => import("../../dispatch/testing/fakeRealtime"));

const candidates = [
  { id: "m1", name: "Ana", phone: "12991234567", publicId: "123456", inOpenShift: true },
  { id: "m4", name: "Davi", phone: "", publicId: "12345", timesScheduled30d: 8 },
  { id: "m5", name: "Edu", phone: "1236321000", publicId: null },
];

function renderList(answers: Answers, storeAskDailyRate: boolean | null = null) {
  const network = stubService({
    "GET /motoboy/schedule-candidates": () => jsonResponse(200, candidates),
    ...answers,
  });
  const reload = vi.fn(() => Promise.resolve());
  render(
    <ConfirmProvider>
      <ShiftScheduleList
        shift={openShift}
        roster={[courier("m1", { name: "Ana" })]}
        ready
        connected
        reload={reload}
        storeAskDailyRate={storeAskDailyRate}
      />
    </ConfirmProvider>,
  );
  return { network, reload };
}

function openPicker() {
  fireEvent.click(screen.getByRole("button", { name: /livres? de/ }));
  fireEvent.click(screen.getByRole("button", { name: "+ Escalar motoboy" }));
  return screen.getByRole("dialog", { name: "Escalar motoboy" });
}

const searchField = () => screen.getByRole("textbox", { name: "Buscar motoboy" });

beforeEach(() => {
  signInWithChannel();
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("SchedulePicker", () => {
  it("opens on the most scheduled couriers, those not on the shift first", async () => {
    const window = vi.spyOn(supportTrail, "window");
    const { network } = renderList({});
    const picker = openPicker();
    expect(window).toHaveBeenCalledWith("Escalar motoboy");
    expect(sent(network, "GET", "/store/me")).toHaveLength(1);
    expect(searchField()).toHaveFocus();
    expect(searchField()).toHaveAttribute("placeholder", "Buscar por nome, telefone ou ID");
    expect(searchField()).toHaveAttribute("maxlength", "100");
    expect(within(picker).getByText("Carregando…")).toBeInTheDocument();
    expect(
      await within(picker).findByRole("heading", { name: "Mais escalados nos últimos 30 dias" }),
    ).toBeInTheDocument();
    expect(sent(network, "GET", "/motoboy/schedule-candidates").map((r) => r.path)).toEqual([
      "/motoboy/schedule-candidates?limit=10",
    ]);
    const entries = within(picker)
      .getAllByRole("button")
      .filter((button) => button.classList.contains("schedule-candidate"));
    expect(entries.map((entry) => entry.textContent)).toEqual([
      "DaviID 12345",
      "Edu(12) 3632-1000",
      "AnaNa escala(12) 99123-4567 · ID 123 456",
    ]);
    expect(entries[2]).toBeDisabled();
    expect(entries[0]).toBeEnabled();
  });

  it("waits for the typing to pause, sends a phone as digits and drops an older answer", async () => {
    vi.useFakeTimers();
    const slow = deferred<Response>();
    const { network } = renderList({
      "GET /motoboy/schedule-candidates": (request) =>
        request.path.includes("q=ana") ? slow.promise : jsonResponse(200, [candidates[2]]),
    });
    openPicker();
    await act(() => vi.advanceTimersByTimeAsync(0));
    fireEvent.change(searchField(), { target: { value: "an" } });
    await act(() => vi.advanceTimersByTimeAsync(200));
    fireEvent.change(searchField(), { target: { value: "ana" } });
    await act(() => vi.advanceTimersByTimeAsync(299));
    expect(sent(network, "GET", "/motoboy/schedule-candidates?q=")).toHaveLength(0);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(sent(network, "GET", "/motoboy/schedule-candidates?q=").map((r) => r.path)).toEqual([
      "/motoboy/schedule-candidates?q=ana&limit=10",
    ]);
    fireEvent.change(searchField(), { target: { value: " (12) 3632-1000 " } });
    await act(() => vi.advanceTimersByTimeAsync(300));
    expect(screen.getByRole("button", { name: /Edu/ })).toBeInTheDocument();
    expect(sent(network, "GET", "/motoboy/schedule-candidates?q=").at(-1)?.path).toBe(
      "/motoboy/schedule-candidates?q=1236321000&limit=10",
    );
    await act(async () => {
      slow.resolve(jsonResponse(200, [candidates[1]]));
      await slow.promise;
    });
    expect(screen.queryByRole("button", { name: /Davi/ })).not.toBeInTheDocument();
    expect(screen.queryByText("Mais escalados nos últimos 30 dias")).not.toBeInTheDocument();
  });

  it.each([
    {
      name: "nobody registered",
      text: "",
      shown: "Nenhum motoboy cadastrado. Cadastre em “Configurações”.",
    },
    { name: "nobody found", text: "zé", shown: "Nenhum motoboy encontrado." },
  ])("says so when there is $name", async ({ text, shown }) => {
    renderList({ "GET /motoboy/schedule-candidates": () => jsonResponse(200, []) });
    openPicker();
    fireEvent.change(searchField(), { target: { value: text } });
    expect(await screen.findByText(shown)).toBeInTheDocument();
  });

  it("shows a failed search with a retry that asks again", async () => {
    let fail = true;
    const { network } = renderList({
      "GET /motoboy/schedule-candidates": () =>
        fail ? jsonResponse(200, { error: "x" }) : jsonResponse(200, candidates),
    });
    const picker = openPicker();
    expect(await within(picker).findByRole("alert")).toHaveTextContent(
      "Não foi possível carregar os motoboys.",
    );
    fail = false;
    fireEvent.click(within(picker).getByRole("button", { name: "Tentar novamente" }));
    expect(await within(picker).findByRole("button", { name: /Davi/ })).toBeInTheDocument();
    expect(sent(network, "GET", "/motoboy/schedule-candidates")).toHaveLength(2);
  });
});

describe("picking a courier", () => {
  it("schedules at once without a rate when the store does not ask for it", async () => {
    const tap = vi.spyOn(supportTrail, "tap");
    const { network, reload } = renderList(
      {
        "GET /store/me": () => jsonResponse(200, { askDailyRateOnSchedule: false }),
        "POST /shift/s1/motoboy": () => jsonResponse(201, {}),
      },
      true,
    );
    const picker = openPicker();
    await waitFor(() => {
      expect(sent(network, "GET", "/store/me")).toHaveLength(1);
    });
    fireEvent.click(await within(picker).findByRole("button", { name: /Davi/ }));
    expect(tap).toHaveBeenCalledWith("Escalar motoboy");
    await waitFor(() => {
      expect(screen.queryByRole("dialog", { name: "Escalar motoboy" })).not.toBeInTheDocument();
    });
    expect(screen.queryByRole("dialog", { name: /Diária de/ })).not.toBeInTheDocument();
    expect(sent(network, "POST", "/shift/s1/motoboy")[0]?.body).toEqual({ motoboyId: "m4" });
    expect(reload).toHaveBeenCalledTimes(1);
  });

  it("keeps the picker open with the refusal", async () => {
    const { reload } = renderList(
      {
        "POST /shift/s1/motoboy": () =>
          jsonResponse(409, { message: "Davi já está na escala de outro turno." }),
      },
      false,
    );
    const picker = openPicker();
    fireEvent.click(await within(picker).findByRole("button", { name: /Davi/ }));
    expect(await within(picker).findByRole("alert")).toHaveTextContent(
      "Davi já está na escala de outro turno.",
    );
    expect(within(picker).getByRole("button", { name: /Davi/ })).toBeEnabled();
    expect(reload).not.toHaveBeenCalled();
  });

  it("asks the rate, prefilled with the courier's last one, and schedules with it", async () => {
    const window = vi.spyOn(supportTrail, "window");
    const suggestion = deferred<Response>();
    const { network, reload } = renderList({
      "GET /shift/motoboy/m4/daily-rate-suggestion": () => suggestion.promise,
      "POST /shift/s1/motoboy": () => jsonResponse(201, {}),
    });
    const picker = openPicker();
    fireEvent.click(await within(picker).findByRole("button", { name: /Davi/ }));
    const dialog = screen.getByRole("dialog", { name: "Diária de Davi" });
    expect(window).toHaveBeenCalledWith("Diária do motoboy");
    expect(dialog).toHaveTextContent("Informe a diária do dia. Sem diária, informe 0.");
    expect(within(dialog).getByText("Carregando…")).toBeInTheDocument();
    expect(within(dialog).getByRole("button", { name: "Escalar motoboy" })).toBeDisabled();
    await act(async () => {
      suggestion.resolve(jsonResponse(200, { dailyRate: 55, source: "last" }));
      await suggestion.promise;
    });
    const field = await within(dialog).findByRole("textbox", { name: "Diária do dia" });
    expect(field).toHaveValue("55,00");
    expect(field).toHaveFocus();
    expect(dialog).toHaveTextContent("Última diária deste motoboy: R$ 55,00");
    const user = userEvent.setup();
    await user.click(within(dialog).getByRole("button", { name: "Escalar motoboy" }));
    await waitFor(() => {
      expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    });
    expect(sent(network, "POST", "/shift/s1/motoboy")[0]?.body).toEqual({
      motoboyId: "m4",
      dailyRate: 55,
    });
    expect(reload).toHaveBeenCalledTimes(1);
  });

  it("never shows a cancelled dialog's suggestion in the next courier's dialog", async () => {
    const davis = deferred<Response>();
    renderList({
      "GET /shift/motoboy/m4/daily-rate-suggestion": () => davis.promise,
      "GET /shift/motoboy/m5/daily-rate-suggestion": () => new Promise<Response>(() => undefined),
    });
    const picker = openPicker();
    fireEvent.click(await within(picker).findByRole("button", { name: /Davi/ }));
    fireEvent.click(screen.getByRole("button", { name: "Cancelar" }));
    expect(screen.queryByRole("dialog", { name: "Diária de Davi" })).not.toBeInTheDocument();
    fireEvent.click(within(picker).getByRole("button", { name: /Edu/ }));
    await act(async () => {
      davis.resolve(jsonResponse(200, { dailyRate: 80, source: "last" }));
      await davis.promise;
    });
    const dialog = screen.getByRole("dialog", { name: "Diária de Edu" });
    expect(within(dialog).getByText("Carregando…")).toBeInTheDocument();
    expect(within(dialog).queryByRole("textbox")).not.toBeInTheDocument();
    expect(dialog).not.toHaveTextContent("80,00");
  });

  it("closes the rate dialog with Escape before the picker under it", async () => {
    renderList({
      "GET /shift/motoboy/m4/daily-rate-suggestion": () => jsonResponse(200, { source: "none" }),
    });
    const picker = openPicker();
    fireEvent.click(await within(picker).findByRole("button", { name: /Davi/ }));
    const user = userEvent.setup();
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("dialog", { name: "Diária de Davi" })).not.toBeInTheDocument();
    expect(screen.getByRole("dialog", { name: "Escalar motoboy" })).toBeInTheDocument();
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("dialog", { name: "Escalar motoboy" })).not.toBeInTheDocument();
  });

  it("leaves the field empty without a hint for a suggestion of source none", async () => {
    renderList({
      "GET /shift/motoboy/m4/daily-rate-suggestion": () =>
        jsonResponse(200, { dailyRate: 40, source: "none" }),
    });
    const picker = openPicker();
    fireEvent.click(await within(picker).findByRole("button", { name: /Davi/ }));
    const dialog = screen.getByRole("dialog", { name: "Diária de Davi" });
    expect(await within(dialog).findByRole("textbox", { name: "Diária do dia" })).toHaveValue("");
    expect(dialog).not.toHaveTextContent(/Padrão da loja|Última diária/);
  });

  it("refuses a blank rate, accepts 0 and shows a failed scheduling in the dialog", async () => {
    let refuse = true;
    const { network } = renderList({
      "GET /shift/motoboy/m4/daily-rate-suggestion": () => jsonResponse(500, {}),
      "POST /shift/s1/motoboy": () => (refuse ? jsonResponse(500, {}) : jsonResponse(201, {})),
    });
    const picker = openPicker();
    fireEvent.click(await within(picker).findByRole("button", { name: /Davi/ }));
    const dialog = screen.getByRole("dialog", { name: "Diária de Davi" });
    const field = await within(dialog).findByRole("textbox", { name: "Diária do dia" });
    const user = userEvent.setup();
    await user.click(within(dialog).getByRole("button", { name: "Escalar motoboy" }));
    expect(within(dialog).getByRole("alert")).toHaveTextContent(
      "Informe a diária (0, se não houver).",
    );
    expect(sent(network, "POST", "/shift")).toHaveLength(0);
    await user.type(field, "0");
    expect(within(dialog).queryByRole("alert")).not.toBeInTheDocument();
    await user.keyboard("{Enter}");
    expect(await within(dialog).findByRole("alert")).toHaveTextContent(
      "Não foi possível adicionar o motoboy à escala.",
    );
    expect(within(dialog).getByRole("button", { name: "Escalar motoboy" })).toBeEnabled();
    refuse = false;
    await user.click(within(dialog).getByRole("button", { name: "Escalar motoboy" }));
    await waitFor(() => {
      expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
    });
    expect(sent(network, "POST", "/shift/s1/motoboy").map((r) => r.body)).toEqual([
      { motoboyId: "m4", dailyRate: 0 },
      { motoboyId: "m4", dailyRate: 0 },
    ]);
  });
});
