import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ConfirmProvider } from "../../frame/confirm/ConfirmProvider";
import { supportTrail } from "../../frame/supportTrail";
import type { TestSocket } from "../../service/realtimeTestSocket";
import { deferred, jsonResponse } from "../../test/http";
import {
  noAnswer,
  sent,
  signInWithChannel,
  stubService,
  type Answers,
} from "../schedule/testing/shiftFixture";
import { AdjustmentsDialog, type AdjustmentsDialogProps } from "./AdjustmentsDialog";

vi.mock("../../service/realtime", () => import("../../dispatch/testing/fakeRealtime"));

const at = (hours: number, minutes: number) => new Date(2024, 4, 1, hours, minutes).toISOString();

const tip = {
  id: "a1",
  motoboyId: "m1",
  amount: 10,
  note: "gorjeta",
  createdAt: at(20, 5),
  createdByName: "Ana Caixa",
};
const advance = { id: "a2", motoboyId: "m1", amount: -2.5, note: "vale", createdAt: at(21, 30) };
const someoneElses = { id: "a3", motoboyId: "m2", amount: 99, note: "outro", createdAt: at(21, 0) };

let channel: TestSocket;

function renderDialog(answers: Answers, props: Partial<AdjustmentsDialogProps> = {}) {
  const network = stubService(answers);
  const callbacks = { onChanged: vi.fn(), onClose: vi.fn(), onChangeRate: vi.fn() };
  render(
    <ConfirmProvider>
      <AdjustmentsDialog
        shiftId="s1"
        courier={{ motoboyId: "m1", name: "Carlos" }}
        dailyRate={55}
        rateEditable
        {...callbacks}
        {...props}
      />
      <p>fora</p>
    </ConfirmProvider>,
  );
  return { network, ...callbacks };
}

const dialog = () => screen.getByRole("dialog", { name: "Ajustes de Carlos" });
/** The list of adjustments, once it is shown. */
const list = async () => within(await within(dialog()).findByRole("list"));

beforeEach(() => {
  channel = signInWithChannel();
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("AdjustmentsDialog", () => {
  it("lists the courier's adjustments with who entered them and totals them", async () => {
    const window = vi.spyOn(supportTrail, "window");
    renderDialog({
      "GET /shift/s1/adjustments": () => jsonResponse(200, [tip, someoneElses, advance]),
    });
    expect(window).toHaveBeenCalledWith("Ajustes");
    expect(dialog()).toHaveTextContent(
      "Gorjetas, serviços extras e vales que alteram o relatório do turno, com o motivo.",
    );
    expect(within(dialog()).getByText("Carregando…")).toBeInTheDocument();
    const rows = await within(dialog()).findAllByRole("listitem");
    expect(rows.map((row) => row.querySelector("p")?.textContent.replace(/\u00a0/g, " "))).toEqual([
      "+ R$ 10,00 · gorjeta",
      "− R$ 2,50 · vale",
    ]);
    expect(rows[0]).toHaveTextContent("às 20:05 · lançado por Ana Caixa");
    expect(rows[1]).toHaveTextContent("às 21:30");
    expect(rows[1]).not.toHaveTextContent("lançado por");
    expect(within(rows[1] as HTMLElement).getByText("− R$ 2,50")).toHaveClass(
      "adjustments__money--danger",
    );
    const total = within(dialog()).getByText("+ R$ 7,50");
    expect(total).toHaveClass("adjustments__money--success");
    expect(total.parentElement).toHaveTextContent("Total dos ajustes + R$ 7,50");
    expect(within(dialog()).getByText("R$ 55,00")).toBeInTheDocument();
  });

  it("says when there are none, with a muted zero total", async () => {
    renderDialog({ "GET /shift/s1/adjustments": () => jsonResponse(200, []) });
    expect(await within(dialog()).findByText("Nenhum ajuste neste turno.")).toBeInTheDocument();
    expect(within(dialog()).getByText("R$ 0,00")).toHaveClass("adjustments__money--muted");
  });

  it("shows a failed load and keeps what it showed", async () => {
    let fail = false;
    renderDialog({
      "GET /shift/s1/adjustments": () => (fail ? jsonResponse(500, {}) : jsonResponse(200, [tip])),
    });
    expect((await list()).getByText("+ R$ 10,00")).toBeInTheDocument();
    fail = true;
    act(() => {
      channel.serverSays("dashboard_updated");
    });
    expect(await within(dialog()).findByRole("alert")).toHaveTextContent(
      "Não foi possível carregar os ajustes.",
    );
    expect((await list()).getByText("+ R$ 10,00")).toBeInTheDocument();
  });

  it("shows an adjustment entered elsewhere after the next dashboard_updated", async () => {
    let adjustments: unknown[] = [tip];
    const { network } = renderDialog({
      "GET /shift/s1/adjustments": () => jsonResponse(200, adjustments),
    });
    await list();
    adjustments = [tip, advance];
    act(() => {
      channel.serverSays("dashboard_updated");
    });
    expect(await (await list()).findByText("− R$ 2,50")).toBeInTheDocument();
    expect(sent(network, "GET", "/shift/s1/adjustments")).toHaveLength(2);
  });

  it("takes 2,50 off with the minus button, empties the form and tells the dashboard", async () => {
    let adjustments: unknown[] = [];
    const { network, onChanged } = renderDialog({
      "GET /shift/s1/adjustments": () => jsonResponse(200, adjustments),
      "POST /shift/s1/motoboy/m1/adjustments": () => {
        adjustments = [advance];
        return jsonResponse(201, advance);
      },
    });
    await within(dialog()).findByText("Nenhum ajuste neste turno.");
    const user = userEvent.setup();
    await user.type(within(dialog()).getByRole("textbox", { name: "Valor" }), "250");
    await user.type(within(dialog()).getByRole("textbox", { name: "Motivo" }), "vale");
    expect(within(dialog()).getByText("4/80")).toBeInTheDocument();
    await user.click(within(dialog()).getByRole("button", { name: "− Descontar" }));
    expect((await list()).getByText("− R$ 2,50")).toHaveClass("adjustments__money--danger");
    expect(sent(network, "POST", "/shift/s1/motoboy/m1/adjustments")[0]?.body).toEqual({
      amount: -2.5,
      note: "vale",
    });
    expect(within(dialog()).getByRole("textbox", { name: "Valor" })).toHaveValue("");
    expect(within(dialog()).getByRole("textbox", { name: "Motivo" })).toHaveValue("");
    expect(onChanged).toHaveBeenCalledTimes(1);
  });

  it.each([
    { name: "a zero value", value: "000", note: "vale", error: "Informe o valor (ex.: 2,50)." },
    { name: "a blank reason", value: "250", note: "   ", error: "Informe o motivo." },
  ])("refuses $name without sending", async ({ value, note, error }) => {
    const { network } = renderDialog({});
    const user = userEvent.setup();
    await user.type(within(dialog()).getByRole("textbox", { name: "Valor" }), value);
    await user.type(within(dialog()).getByRole("textbox", { name: "Motivo" }), note);
    await user.click(within(dialog()).getByRole("button", { name: "+ Acrescentar" }));
    expect(within(dialog()).getByRole("alert")).toHaveTextContent(error);
    expect(sent(network, "POST", "/shift")).toHaveLength(0);
  });

  it("cuts a pasted reason to 80 characters", () => {
    renderDialog({});
    const reason = within(dialog()).getByRole("textbox", { name: "Motivo" });
    fireEvent.change(reason, { target: { value: "x".repeat(95) } });
    expect(reason).toHaveValue("x".repeat(80));
    expect(within(dialog()).getByText("80/80")).toBeInTheDocument();
  });

  it("without an answer says the adjustment may exist and reloads", async () => {
    const { network, onChanged } = renderDialog({
      "POST /shift/s1/motoboy/m1/adjustments": noAnswer,
    });
    const user = userEvent.setup();
    await user.type(within(dialog()).getByRole("textbox", { name: "Valor" }), "500");
    await user.type(within(dialog()).getByRole("textbox", { name: "Motivo" }), "gorjeta");
    await user.click(within(dialog()).getByRole("button", { name: "+ Acrescentar" }));
    expect(await within(dialog()).findByRole("alert")).toHaveTextContent(
      "Sem resposta do servidor. O ajuste pode ter sido registrado. Verifique a lista antes de lançar novamente.",
    );
    expect(sent(network, "GET", "/shift/s1/adjustments")).toHaveLength(2);
    expect(onChanged).toHaveBeenCalledTimes(1);
    expect(within(dialog()).getByRole("textbox", { name: "Motivo" })).toHaveValue("gorjeta");
  });

  it("shows a refusal and keeps the form", async () => {
    const { onChanged } = renderDialog({
      "POST /shift/s1/motoboy/m1/adjustments": () =>
        jsonResponse(409, { message: "Turno fechado." }),
    });
    const user = userEvent.setup();
    await user.type(within(dialog()).getByRole("textbox", { name: "Valor" }), "500");
    await user.type(within(dialog()).getByRole("textbox", { name: "Motivo" }), "gorjeta");
    await user.click(within(dialog()).getByRole("button", { name: "+ Acrescentar" }));
    expect(await within(dialog()).findByRole("alert")).toHaveTextContent("Turno fechado.");
    expect(onChanged).not.toHaveBeenCalled();
  });

  it("locks the dialog while a delete runs, then reloads", async () => {
    const removal = deferred<Response>();
    let adjustments: unknown[] = [tip, advance];
    const { network, onClose, onChanged } = renderDialog({
      "GET /shift/s1/adjustments": () => jsonResponse(200, adjustments),
      "DELETE /shift/s1/adjustments/a2": () => removal.promise,
    });
    const user = userEvent.setup();
    const row = (await list()).getAllByRole("listitem")[1] as HTMLElement;
    await user.click(within(row).getByRole("button", { name: "Apagar" }));
    const question = screen.getByRole("alertdialog", { name: "Apagar este ajuste?" });
    expect(question).toHaveTextContent(
      "O ajuste será removido do relatório do turno. Para corrigir o valor, apague e lance novamente.",
    );
    expect(question).toHaveTextContent("− R$ 2,50 · vale");
    await user.click(within(question).getByRole("button", { name: "Apagar" }));
    expect(within(row).getByRole("button", { name: "Apagando…" })).toBeDisabled();
    expect(within(dialog()).getByRole("button", { name: "Fechar" })).toBeDisabled();
    expect(within(dialog()).getByRole("button", { name: "+ Acrescentar" })).toBeDisabled();
    expect(within(dialog()).getByRole("button", { name: "− Descontar" })).toBeDisabled();
    expect(within(dialog()).getByRole("button", { name: "Alterar diária" })).toBeDisabled();
    fireEvent.mouseDown(dialog().parentElement as HTMLElement);
    await user.keyboard("{Escape}");
    expect(onClose).not.toHaveBeenCalled();
    adjustments = [tip];
    await act(async () => {
      removal.resolve(new Response(null, { status: 204 }));
      await removal.promise;
    });
    await waitFor(() => {
      expect(within(dialog()).queryByText("− R$ 2,50")).not.toBeInTheDocument();
    });
    expect(sent(network, "DELETE", "/shift/s1/adjustments/a2")).toHaveLength(1);
    expect(onChanged).toHaveBeenCalledTimes(1);
    expect(within(dialog()).getByRole("button", { name: "Fechar" })).toBeEnabled();
    fireEvent.mouseDown(dialog().parentElement as HTMLElement);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("lets Escape answer the delete question without closing the dialog", async () => {
    const { network, onClose } = renderDialog({
      "GET /shift/s1/adjustments": () => jsonResponse(200, [tip]),
    });
    const user = userEvent.setup();
    const row = (await list()).getByRole("listitem");
    await user.click(within(row).getByRole("button", { name: "Apagar" }));
    expect(screen.getByRole("alertdialog", { name: "Apagar este ajuste?" })).toBeInTheDocument();
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("alertdialog")).not.toBeInTheDocument();
    expect(onClose).not.toHaveBeenCalled();
    expect(sent(network, "DELETE", "/shift")).toHaveLength(0);
    await user.keyboard("{Escape}");
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("shows a failed delete under its adjustment", async () => {
    renderDialog({
      "GET /shift/s1/adjustments": () => jsonResponse(200, [tip]),
      "DELETE /shift/s1/adjustments/a1": () => jsonResponse(500, {}),
    });
    const user = userEvent.setup();
    const row = (await list()).getByRole("listitem");
    await user.click(within(row).getByRole("button", { name: "Apagar" }));
    await user.click(
      within(screen.getByRole("alertdialog")).getByRole("button", { name: "Apagar" }),
    );
    expect(await within(row).findByRole("alert")).toHaveTextContent(
      "Não foi possível apagar o ajuste.",
    );
    expect(within(row).getByRole("button", { name: "Apagar" })).toBeEnabled();
  });

  it.each([
    { name: "a closed shift", props: { rateEditable: false, dailyRate: 55 }, shown: "R$ 55,00" },
    { name: "an unknown rate", props: { dailyRate: undefined }, shown: "Carregando…" },
  ])("offers no rate change for $name", ({ props, shown }) => {
    renderDialog({}, props);
    expect(within(dialog()).getAllByText(shown).length).toBeGreaterThan(0);
    expect(
      within(dialog()).queryByRole("button", { name: "Alterar diária" }),
    ).not.toBeInTheDocument();
  });

  it("shows no rate as such and opens the rate change", async () => {
    const { onChangeRate } = renderDialog({}, { dailyRate: null });
    expect(within(dialog()).getByText("Sem diária")).toBeInTheDocument();
    const user = userEvent.setup();
    await user.click(within(dialog()).getByRole("button", { name: "Alterar diária" }));
    expect(onChangeRate).toHaveBeenCalledTimes(1);
  });
});
