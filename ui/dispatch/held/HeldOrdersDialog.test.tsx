import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ConfirmProvider } from "../../frame/confirm/ConfirmProvider";
import { supportTrail } from "../../frame/supportTrail";
import { api } from "../../service/api";
import { deferred, jsonResponse, tokenWithClaims } from "../../test/http";
import { countdownStarted } from "../../test/timers";
import { HeldOrdersDialog } from "./HeldOrdersDialog";
import heldAfterAccept from "./testing/heldAfterAccept.json";
import heldList from "./testing/heldList.json";
import {
  confirmedPickup,
  confirmedTestOrder,
  heldOrder,
  RECORDED_NOW,
  unconfirmedOrder,
} from "./testing/heldFixture";
import { heldService } from "./testing/heldService";
import { useHeldOrders } from "./useHeldOrders";

vi.mock("../../service/realtime", () => import("../testing/fakeRealtime"));

const { id: pickupId } = confirmedPickup;
const { id: unconfirmedId } = unconfirmedOrder;

/** The window over the held list a page keeps: re-read after every change. */
function LiveWindow({ shiftOpen, onClose }: { shiftOpen: boolean; onClose: () => void }) {
  const { held, reload } = useHeldOrders();
  return (
    <HeldOrdersDialog held={held} shiftOpen={shiftOpen} onChanged={reload} onClose={onClose} />
  );
}

function renderLive(shiftOpen = true) {
  const onClose = vi.fn();
  render(
    <ConfirmProvider>
      <LiveWindow shiftOpen={shiftOpen} onClose={onClose} />
    </ConfirmProvider>,
  );
  return { onClose };
}

const dialog = () => screen.getByRole("dialog", { name: "Pedidos do iFood fora do turno" });
const item = (name: string) => within(dialog()).getByRole("listitem", { name });
const question = (name: string) => screen.getByRole("alertdialog", { name });
const answerYes = async (title: string, label: string) => {
  await userEvent.click(within(question(title)).getByRole("button", { name: label }));
};

beforeEach(() => {
  window.sessionStorage.setItem("token", tokenWithClaims({ sub: "u1" }));
});

afterEach(() => {
  vi.useRealTimers();
});

describe("HeldOrdersDialog", () => {
  it("lists the orders waiting for a decision, each with its lines, pills and buttons", async () => {
    const opened = vi.spyOn(supportTrail, "window");
    heldService(heldList);
    renderLive();
    expect(await within(dialog()).findByRole("listitem", { name: "#4821" })).toBeInTheDocument();
    expect(opened).toHaveBeenCalledWith("Pedidos do iFood fora do turno");
    expect(dialog()).toHaveTextContent(
      "Pedidos recebidos com o turno fechado não entram automaticamente nos Pendentes. Verifique no Gestor de Pedidos se já foram resolvidos antes de colocá-los.",
    );
    // The scheduled order waits for its time and needs no decision.
    expect(
      within(dialog())
        .getAllByRole("listitem")
        .map((li) => li.getAttribute("aria-label")),
    ).toEqual(["#4821", "#4822", "Pedido sem número"]);

    const waiting = item("#4821");
    expect(waiting).toHaveTextContent(/^#4821Recebido às \d\d:\d\d/);
    expect(within(waiting).getByText("Rua Dr. Souza Alves, 120 · Centro")).toBeInTheDocument();
    expect(within(waiting).getByText("Aguardando confirmação no Gestor")).toBeInTheDocument();
    // Recorded long ago, so past its two minutes: it may be declared accepted, not placed.
    expect(
      within(waiting)
        .getAllByRole("button")
        .map((button) => button.textContent),
    ).toEqual(["Já aceitei no Gestor"]);

    const pickup = item("#4822");
    expect(within(pickup).getByText("Confirmado no iFood")).toBeInTheDocument();
    expect(within(pickup).getByText("Retirada")).toBeInTheDocument();
    expect(within(pickup).getByRole("button", { name: "Colocar em Pedidos iFood" })).toBeEnabled();
    expect(within(pickup).getByRole("button", { name: "Descartar" })).toBeEnabled();

    const test = item("Pedido sem número");
    expect(within(test).getByText("Entrega pelo iFood")).toBeInTheDocument();
    expect(within(test).getByText("Teste")).toBeInTheDocument();
    // #4821 is not confirmed by iFood, so not everything may go at once.
    expect(within(dialog()).queryByRole("button", { name: "Descartar todos" })).toBeNull();
  });

  it("offers the acceptance once the order is two minutes old, without any user action", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "Date"], now: RECORDED_NOW });
    render(
      <ConfirmProvider>
        <HeldOrdersDialog
          held={[unconfirmedOrder]}
          shiftOpen
          onChanged={vi.fn()}
          onClose={vi.fn()}
        />
      </ConfirmProvider>,
    );
    const order = item("#4821");
    expect(within(order).getByText("Aguardando confirmação no Gestor")).toBeInTheDocument();
    expect(within(order).queryByRole("button")).toBeNull();
    await countdownStarted();
    // Created 90 s ago: the clock wakes 50 ms after the remaining 30 s.
    act(() => {
      vi.advanceTimersByTime(30_000);
    });
    expect(within(order).queryByRole("button")).toBeNull();
    act(() => {
      vi.advanceTimersByTime(50);
    });
    expect(within(order).getByRole("button", { name: "Já aceitei no Gestor" })).toBeEnabled();
    expect(within(order).queryByRole("button", { name: /Colocar/ })).toBeNull();
  });

  it("after the acceptance is informed the order counts as confirmed, but not for discarding all", async () => {
    const old = heldOrder(unconfirmedOrder, {
      createdAt: new Date(Date.now() - 300_000).toISOString(),
    });
    const others = heldList.slice(1, 3);
    // The service's list lags behind: it still shows the order unconfirmed.
    const service = heldService([old, ...others]);
    const post = vi.spyOn(api, "post");
    renderLive();
    const user = userEvent.setup();
    await user.click(
      await within(await waitFor(() => item("#4821"))).findByRole("button", {
        name: "Já aceitei no Gestor",
      }),
    );
    expect(question("Informar aceite no Gestor?")).toHaveTextContent(
      "Informe somente se o pedido já foi aceito no Gestor de Pedidos. O iFood não é avisado, e o painel passa a tratar o pedido como confirmado.",
    );
    const reads = service.heldReads();
    await answerYes("Informar aceite no Gestor?", "Informar aceite");

    const order = item("#4821");
    expect(await within(order).findByText("Confirmado no iFood")).toBeInTheDocument();
    expect(within(order).getByText(/^Aceite informado às \d\d:\d\d$/)).toBeInTheDocument();
    expect(within(order).getByRole("button", { name: "Colocar nos Pendentes" })).toBeEnabled();
    expect(within(order).getByRole("button", { name: "Descartar" })).toBeEnabled();
    expect(within(order).queryByRole("button", { name: "Já aceitei no Gestor" })).toBeNull();
    expect(post).toHaveBeenCalledWith(`/order/held/${unconfirmedId}/gestor-accepted`, undefined, {
      timeoutMs: 45_000,
    });
    await waitFor(() => {
      expect(service.heldReads()).toBeGreaterThan(reads);
    });
    expect(within(dialog()).queryByRole("button", { name: "Descartar todos" })).toBeNull();
  });

  it("locks the whole window while an order is being placed, then shows its failure and reloads", async () => {
    const answer = deferred<Response>();
    const service = heldService(heldAfterAccept, {
      [`POST /order/held/${pickupId}/dispatch`]: () => answer.promise,
    });
    const { onClose } = renderLive();
    const user = userEvent.setup();
    await user.click(
      await within(await waitFor(() => item("#4822"))).findByRole("button", {
        name: "Colocar em Pedidos iFood",
      }),
    );
    expect(within(item("#4822")).getByText("Enviando…")).toBeInTheDocument();
    for (const button of within(dialog()).getAllByRole("button")) expect(button).toBeDisabled();
    fireEvent.mouseDown(dialog().parentElement as HTMLElement);
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(onClose).not.toHaveBeenCalled();

    const reads = service.heldReads();
    answer.resolve(jsonResponse(409, { message: "Este pedido foi cancelado pelo iFood." }));
    expect(
      await within(item("#4822")).findByText("Este pedido foi cancelado pelo iFood."),
    ).toBeInTheDocument();
    await waitFor(() => {
      expect(service.heldReads()).toBeGreaterThan(reads);
    });
    expect(within(item("#4822")).queryByText("Enviando…")).toBeNull();
    expect(within(dialog()).getByRole("button", { name: "Fechar" })).toBeEnabled();
    expect(within(item("#4821")).getByRole("button", { name: "Descartar" })).toBeEnabled();
  });

  it("warns that a placing without answer may have gone through, and reloads", async () => {
    const service = heldService(heldAfterAccept, {
      [`POST /order/held/${pickupId}/dispatch`]: () => Promise.reject(new TypeError("offline")),
    });
    renderLive();
    const user = userEvent.setup();
    await user.click(
      await within(await waitFor(() => item("#4822"))).findByRole("button", {
        name: "Colocar em Pedidos iFood",
      }),
    );
    expect(
      await within(item("#4822")).findByText(
        "Sem resposta do servidor. O pedido pode já ter entrado em Pedidos iFood. Atualize a tela antes de repetir.",
      ),
    ).toBeInTheDocument();
    await waitFor(() => {
      expect(service.heldReads()).toBe(2);
    });
  });

  it("shows a placed order's line in place of its buttons until the list drops it", async () => {
    const service = heldService(heldAfterAccept);
    renderLive();
    const user = userEvent.setup();
    await user.click(
      await within(await waitFor(() => item("#4822"))).findByRole("button", {
        name: "Colocar em Pedidos iFood",
      }),
    );
    const placed = await within(item("#4822")).findByText(
      /^Colocado em Pedidos iFood às \d\d:\d\d$/,
    );
    expect(placed).toBeInTheDocument();
    expect(within(item("#4822")).queryByRole("button")).toBeNull();
    expect(service.count("POST", `/order/held/${pickupId}/dispatch`)).toBe(1);
  });

  it("discards one order after naming it in the question", async () => {
    const service = heldService(heldAfterAccept);
    renderLive();
    const user = userEvent.setup();
    await user.click(
      await within(await waitFor(() => item("Pedido sem número"))).findByRole("button", {
        name: "Descartar",
      }),
    );
    expect(question("Descartar o pedido sem número?")).toHaveTextContent(
      "O pedido sai da lista e não entra nos Pendentes. Indicado para pedidos já resolvidos no Gestor de Pedidos ou por telefone. O descarte não cancela o pedido no iFood.",
    );
    await answerYes("Descartar o pedido sem número?", "Descartar");
    await waitFor(() => {
      expect(within(dialog()).queryByRole("listitem", { name: "Pedido sem número" })).toBeNull();
    });
    expect(service.count("POST", `/order/held/${confirmedTestOrder.id}/discard`)).toBe(1);
  });

  it("discards every order at once when iFood shows them all confirmed", async () => {
    const answer = deferred<Response>();
    const service = heldService(heldAfterAccept, {
      "POST /order/held/discard-all": () => answer.promise,
    });
    renderLive();
    const user = userEvent.setup();
    const discardAll = await within(dialog()).findByRole("button", { name: "Descartar todos" });
    await user.click(discardAll);
    expect(question("Descartar os 3 pedidos da lista?")).toBeInTheDocument();
    await answerYes("Descartar os 3 pedidos da lista?", "Descartar todos");
    expect(within(dialog()).getByRole("button", { name: "Descartando…" })).toBeDisabled();
    expect(
      within(item("#4822")).getByRole("button", { name: "Colocar em Pedidos iFood" }),
    ).toBeDisabled();

    answer.resolve(
      jsonResponse(409, {
        message:
          "Há pedidos aguardando confirmação no Gestor. Descarte um a um os pedidos já resolvidos.",
      }),
    );
    expect(
      await within(dialog()).findByText(
        "Há pedidos aguardando confirmação no Gestor. Descarte um a um os pedidos já resolvidos.",
      ),
    ).toBeInTheDocument();
    await waitFor(() => {
      expect(service.heldReads()).toBe(2);
    });
    expect(within(dialog()).getByRole("button", { name: "Descartar todos" })).toBeEnabled();
  });

  it("asks about one order by its own title and empties the list on success", async () => {
    heldService([heldAfterAccept[1]]);
    renderLive();
    const user = userEvent.setup();
    await user.click(await within(dialog()).findByRole("button", { name: "Descartar todos" }));
    await answerYes("Descartar o pedido da lista?", "Descartar todos");
    expect(
      await within(dialog()).findByText("Nenhum pedido aguardando decisão."),
    ).toBeInTheDocument();
  });

  it("with no shift open, placing waits with the note", async () => {
    heldService(heldAfterAccept);
    renderLive(false);
    const pickup = await waitFor(() => item("#4822"));
    expect(within(pickup).getByRole("button", { name: "Colocar em Pedidos iFood" })).toBeDisabled();
    expect(
      within(pickup).getByText("Abra o turno para colocar pedidos nos Pendentes."),
    ).toBeInTheDocument();
    expect(within(pickup).getByRole("button", { name: "Descartar" })).toBeEnabled();
  });

  it("closes with Fechar, a click outside or Escape; Escape in a question only answers it", async () => {
    heldService(heldAfterAccept);
    const { onClose } = renderLive();
    const user = userEvent.setup();
    await user.click(await within(dialog()).findByRole("button", { name: "Fechar" }));
    fireEvent.mouseDown(dialog().parentElement as HTMLElement);
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(3);

    await user.click(within(item("#4822")).getByRole("button", { name: "Descartar" }));
    fireEvent.keyDown(document.body, { key: "Escape" });
    await waitFor(() => {
      expect(screen.queryByRole("alertdialog")).toBeNull();
    });
    expect(onClose).toHaveBeenCalledTimes(3);
  });
});
