import { render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { ConfirmProvider } from "../../frame/confirm/ConfirmProvider";
import { deferred, jsonResponse, tokenWithClaims } from "../../test/http";
import type { HeldOrder } from "./heldOrder";
import { HeldOrderCard } from "./HeldOrderCard";
import {
  heldOrder,
  iso,
  localMoment,
  RECORDED_NOW,
  scheduledOrder,
  unconfirmedOrder,
} from "./testing/heldFixture";
import { heldService } from "./testing/heldService";
import { useHeldOrders } from "./useHeldOrders";

vi.mock("../../service/realtime", () => import("../testing/fakeRealtime"));

interface PageSetup {
  now: number;
  shiftOpen?: boolean;
  onRequestCancellation?: (order: HeldOrder) => void;
}

/** The held cards as the iFood orders page shows them, over its own held list. */
function HeldColumn({ now, shiftOpen = true, onRequestCancellation = vi.fn() }: PageSetup) {
  const { held, reload } = useHeldOrders();
  return held.map((order) => (
    <HeldOrderCard
      key={order.id}
      order={order}
      shiftOpen={shiftOpen}
      now={now}
      onChanged={reload}
      onRequestCancellation={onRequestCancellation}
    />
  ));
}

function renderColumn(setup: PageSetup) {
  const view = render(
    <ConfirmProvider>
      <HeldColumn {...setup} />
    </ConfirmProvider>,
  );
  return {
    tick: (now: number) => {
      view.rerender(
        <ConfirmProvider>
          <HeldColumn {...setup} now={now} />
        </ConfirmProvider>,
      );
    },
  };
}

const card = (name: string) => screen.findByRole("article", { name });
const question = (name: string) => screen.getByRole("alertdialog", { name });

const scheduled = heldOrder(scheduledOrder, {
  releaseAt: iso(localMoment(21, 0)),
  scheduledDeliveryAt: iso(localMoment(21, 40)),
});
const created = Date.parse(unconfirmedOrder.createdAt);

beforeEach(() => {
  window.sessionStorage.setItem("token", tokenWithClaims({ sub: "u1" }));
});

describe("HeldOrderCard", () => {
  it("shows a scheduled order waiting for the Gestor and passes on its cancellation request", async () => {
    heldService([scheduled]);
    const onRequestCancellation = vi.fn();
    renderColumn({ now: RECORDED_NOW, onRequestCancellation });
    const shown = await card("#4830");
    expect(shown).toHaveTextContent("#4830Rua Anísio Ortiz Monteiro, 300");
    expect(within(shown).getByText("Jardim das Nações")).toBeInTheDocument();
    expect(within(shown).getByText("Agendado · entra às 21:00")).toBeInTheDocument();
    expect(within(shown).getByText("Entrega às 21:40")).toBeInTheDocument();
    expect(within(shown).getByText("Aguardando confirmação no Gestor")).toBeInTheDocument();
    expect(within(shown).queryByRole("button", { name: /Colocar/ })).toBeNull();
    await userEvent.click(within(shown).getByRole("button", { name: "Solicitar cancelamento" }));
    expect(onRequestCancellation).toHaveBeenCalledWith(scheduled);
  });

  it("places a confirmed scheduled order only after the question, then reloads", async () => {
    const service = heldService([{ ...scheduled, ifoodConfirmedAt: iso(RECORDED_NOW) }]);
    renderColumn({ now: RECORDED_NOW });
    const shown = await card("#4830");
    expect(within(shown).getByText("Aceito no iFood")).toBeInTheDocument();
    const user = userEvent.setup();
    await user.click(within(shown).getByRole("button", { name: "Colocar agora nos Pendentes" }));
    expect(question("Colocar agora nos Pendentes?")).toHaveTextContent(
      "O pedido agendado entra agora nos Pendentes, antes da hora marcada.",
    );
    await user.click(
      within(question("Colocar agora nos Pendentes?")).getByRole("button", { name: "Voltar" }),
    );
    expect(service.count("POST", `/order/held/${scheduled.id}/dispatch`)).toBe(0);

    await user.click(within(shown).getByRole("button", { name: "Colocar agora nos Pendentes" }));
    await user.click(
      within(question("Colocar agora nos Pendentes?")).getByRole("button", {
        name: "Colocar agora",
      }),
    );
    expect(
      await within(shown).findByText(/^Colocado nos Pendentes às \d\d:\d\d$/),
    ).toBeInTheDocument();
    expect(service.count("POST", `/order/held/${scheduled.id}/dispatch`)).toBe(1);
    await waitFor(() => {
      expect(service.heldReads()).toBe(2);
    });
  });

  it("offers the acceptance by the page clock's two minutes", async () => {
    heldService([unconfirmedOrder]);
    const page = renderColumn({ now: created + 90_000 });
    const shown = await card("#4821");
    expect(within(shown).getByText(/^Recebido fora do turno às \d\d:\d\d$/)).toBeInTheDocument();
    expect(within(shown).getByText("Aguardando confirmação no Gestor")).toBeInTheDocument();
    expect(within(shown).queryByRole("button")).toBeNull();
    page.tick(created + 120_000);
    expect(within(shown).getByRole("button", { name: "Já aceitei no Gestor" })).toBeEnabled();
  });

  it("after the acceptance is informed: confirmed, placeable, discardable, with its time", async () => {
    const answer = deferred<Response>();
    const service = heldService([unconfirmedOrder], {
      [`POST /order/held/${unconfirmedOrder.id}/gestor-accepted`]: () => answer.promise,
    });
    renderColumn({ now: created + 120_000 });
    const shown = await card("#4821");
    const user = userEvent.setup();
    await user.click(within(shown).getByRole("button", { name: "Já aceitei no Gestor" }));
    await user.click(
      within(question("Informar aceite no Gestor?")).getByRole("button", {
        name: "Informar aceite",
      }),
    );
    expect(within(shown).getByRole("button", { name: "Enviando…" })).toBeDisabled();
    expect(within(shown).getByRole("status")).toHaveTextContent("Enviando…");

    answer.resolve(jsonResponse(204));
    expect(await within(shown).findByText("Confirmado no iFood")).toBeInTheDocument();
    expect(within(shown).getByText(/^Aceite informado às \d\d:\d\d$/)).toBeInTheDocument();
    expect(within(shown).getByRole("button", { name: "Colocar nos Pendentes" })).toBeEnabled();
    expect(within(shown).getByRole("button", { name: "Descartar" })).toBeEnabled();
    await waitFor(() => {
      expect(service.heldReads()).toBe(2);
    });
  });

  it.each([
    [
      "no answer",
      () => Promise.reject(new TypeError("offline")),
      "Sem resposta do servidor. Tente novamente.",
    ],
    [
      "a refusal",
      () => jsonResponse(409, { message: "Este pedido foi cancelado pelo iFood." }),
      "Este pedido foi cancelado pelo iFood.",
    ],
  ])("shows the acceptance's failure on the card and reloads: %s", async (_case, answer, text) => {
    const service = heldService([unconfirmedOrder], {
      [`POST /order/held/${unconfirmedOrder.id}/gestor-accepted`]: answer,
    });
    renderColumn({ now: created + 120_000 });
    const shown = await card("#4821");
    const user = userEvent.setup();
    await user.click(within(shown).getByRole("button", { name: "Já aceitei no Gestor" }));
    await user.click(
      within(question("Informar aceite no Gestor?")).getByRole("button", {
        name: "Informar aceite",
      }),
    );
    expect(await within(shown).findByRole("alert")).toHaveTextContent(text);
    await waitFor(() => {
      expect(service.heldReads()).toBe(2);
    });
    expect(within(shown).getByRole("button", { name: "Já aceitei no Gestor" })).toBeEnabled();
  });

  it("discards a confirmed order after its question, and shows a failure without reason", async () => {
    const confirmed = heldOrder(unconfirmedOrder, { ifoodConfirmedAt: iso(RECORDED_NOW) });
    const service = heldService([confirmed], {
      [`POST /order/held/${confirmed.id}/discard`]: () => jsonResponse(500, {}),
    });
    renderColumn({ now: RECORDED_NOW });
    const shown = await card("#4821");
    const user = userEvent.setup();
    await user.click(within(shown).getByRole("button", { name: "Descartar" }));
    await user.click(
      within(question("Descartar este pedido?")).getByRole("button", { name: "Descartar" }),
    );
    expect(await within(shown).findByRole("alert")).toHaveTextContent(
      "Não foi possível descartar o pedido.",
    );
    await waitFor(() => {
      expect(service.heldReads()).toBe(2);
    });
  });

  it("with no shift open, placing waits with the note; a cancellation already asked shows", async () => {
    heldService([
      heldOrder(unconfirmedOrder, { ifoodConfirmedAt: iso(RECORDED_NOW), fulfillment: "PICKUP" }),
      { ...scheduled, cancellationRequestedAt: iso(RECORDED_NOW) },
    ]);
    renderColumn({ now: RECORDED_NOW, shiftOpen: false });
    const pickup = await card("#4821");
    expect(within(pickup).getByRole("button", { name: "Colocar em Pedidos iFood" })).toBeDisabled();
    expect(
      within(pickup).getByText("Abra o turno para colocar pedidos nos Pendentes."),
    ).toBeInTheDocument();
    const asked = await card("#4830");
    expect(within(asked).getByText("Cancelamento solicitado")).toBeInTheDocument();
    expect(within(asked).queryByRole("button", { name: "Solicitar cancelamento" })).toBeNull();
  });
});
