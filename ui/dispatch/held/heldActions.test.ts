import { describe, expect, it, vi } from "vitest";
import type { ConfirmOptions } from "../../frame/confirm/confirmOptions";
import { ActionRegistry } from "../../service/ActionRegistry";
import { ApiError } from "../../service/ApiError";
import { discardAllHeld, discardHeldOrder, placeHeldOrder } from "./heldActions";
import { DISCARD_ALL_KEY, HELD_ACTION } from "./heldMemory";
import { informAcceptedInGestor } from "./informAcceptedInGestor";
import {
  confirmedPickup,
  heldOrder,
  scheduledOrder,
  unconfirmedOrder,
} from "./testing/heldFixture";

/** One screen's registry, its answers to questions, its requests and what it shows. */
function screenOf(options: { answer?: boolean; post?: (path: string) => Promise<unknown> } = {}) {
  const registry = new ActionRegistry();
  const asked: ConfirmOptions[] = [];
  const errors = new Map<string, string>();
  const events: string[] = [];
  const post = vi.fn(
    options.post ??
      ((path: string) => {
        events.push(`POST ${path}`);
        return Promise.resolve(null);
      }),
  );
  const deps = {
    registry,
    confirm: (question: ConfirmOptions) => {
      asked.push(question);
      return Promise.resolve(options.answer ?? true);
    },
    post,
    setError: (key: string, text: string) => {
      errors.set(key, text);
    },
    onChanged: vi.fn(() => {
      events.push("reload");
    }),
  };
  return { deps, registry, asked, errors, events, post };
}

const refusing = (error: Error) => () => Promise.reject(error);

describe("placing a held order", () => {
  it("places a confirmed order, remembers it and reloads", async () => {
    const screen = screenOf();
    await placeHeldOrder(screen.deps, confirmedPickup);
    expect(screen.events).toEqual([`POST /order/held/${confirmedPickup.id}/dispatch`, "reload"]);
    expect(screen.asked).toEqual([]);
    expect(screen.registry.doneAt(confirmedPickup.id, HELD_ACTION.place, false)).toBeDefined();
    expect(screen.errors.get(confirmedPickup.id)).toBe("");
  });

  it("refuses an order still waiting for the Gestor without sending anything", async () => {
    const screen = screenOf();
    await placeHeldOrder(screen.deps, unconfirmedOrder);
    expect(screen.post).not.toHaveBeenCalled();
    expect(screen.deps.onChanged).not.toHaveBeenCalled();
    expect(screen.errors.get(unconfirmedOrder.id)).toBe(
      "Aguardando confirmação no Gestor. O pedido só entra nos Pendentes depois de confirmado.",
    );
  });

  it("places an order accepted in the Gestor a moment ago", async () => {
    const screen = screenOf();
    screen.registry.markSent(unconfirmedOrder.id, HELD_ACTION.gestorAccepted);
    await placeHeldOrder(screen.deps, unconfirmedOrder);
    expect(screen.post).toHaveBeenCalledWith(`/order/held/${unconfirmedOrder.id}/dispatch`);
  });

  it("asks before placing a scheduled order ahead of its time, and stops on no", async () => {
    const order = heldOrder(scheduledOrder, { fulfillment: "IFOOD_DELIVERY" });
    const declined = screenOf({ answer: false });
    await placeHeldOrder(declined.deps, order, true);
    expect(declined.asked.map((question) => question.title)).toEqual([
      "Colocar agora em Pedidos iFood?",
    ]);
    expect(declined.post).not.toHaveBeenCalled();

    const accepted = screenOf();
    await placeHeldOrder(accepted.deps, order, true);
    expect(accepted.events).toEqual([`POST /order/held/${order.id}/dispatch`, "reload"]);
  });

  it.each([
    [
      "no answer: it may have gone in",
      new ApiError("Sem conexão com o servidor.", 0),
      "Sem resposta do servidor. O pedido pode já ter entrado em Pedidos iFood. Atualize a tela antes de repetir.",
    ],
    [
      "the service's reason",
      new ApiError("Este pedido já foi descartado.", 409),
      "Este pedido já foi descartado.",
    ],
    ["no reason", new ApiError("", 500), "Não foi possível colocar o pedido em Pedidos iFood."],
  ])(
    "a failure shows next to the order and the list is reloaded: %s",
    async (_case, error, text) => {
      const screen = screenOf({ post: refusing(error) });
      await placeHeldOrder(screen.deps, confirmedPickup);
      expect(screen.errors.get(confirmedPickup.id)).toBe(text);
      expect(screen.deps.onChanged).toHaveBeenCalledTimes(1);
      expect(screen.registry.doneAt(confirmedPickup.id, HELD_ACTION.place, false)).toBeUndefined();
    },
  );

  it("does nothing while another action of the order runs", async () => {
    const screen = screenOf();
    let finish!: () => void;
    const running = screen.registry.run(
      confirmedPickup.id,
      HELD_ACTION.discard,
      () => new Promise<void>((done) => (finish = done)),
    );
    await placeHeldOrder(screen.deps, confirmedPickup);
    expect(screen.post).not.toHaveBeenCalled();
    expect(screen.deps.onChanged).not.toHaveBeenCalled();
    finish();
    await running;
  });
});

describe("discarding held orders", () => {
  it("discards one after the question with the given title, then reloads", async () => {
    const screen = screenOf();
    await discardHeldOrder(screen.deps, confirmedPickup, "Descartar o pedido #4822?");
    expect(screen.asked.map((question) => [question.title, question.confirmLabel])).toEqual([
      ["Descartar o pedido #4822?", "Descartar"],
    ]);
    expect(screen.events).toEqual([`POST /order/held/${confirmedPickup.id}/discard`, "reload"]);
    expect(screen.registry.doneAt(confirmedPickup.id, HELD_ACTION.discard, false)).toBeDefined();
  });

  it("keeps the order when the question is declined", async () => {
    const screen = screenOf({ answer: false });
    await discardHeldOrder(screen.deps, confirmedPickup, "Descartar este pedido?");
    expect(screen.post).not.toHaveBeenCalled();
    expect(screen.deps.onChanged).not.toHaveBeenCalled();
  });

  it("shows a refusal next to the order and reloads", async () => {
    const screen = screenOf({ post: refusing(new ApiError(" ", 500)) });
    await discardHeldOrder(screen.deps, confirmedPickup, "Descartar este pedido?");
    expect(screen.errors.get(confirmedPickup.id)).toBe("Não foi possível descartar o pedido.");
    expect(screen.deps.onChanged).toHaveBeenCalledTimes(1);
  });

  it("discards all the listed orders after the question", async () => {
    const screen = screenOf();
    await discardAllHeld(screen.deps, 3);
    expect(screen.asked.map((question) => [question.title, question.confirmLabel])).toEqual([
      ["Descartar os 3 pedidos da lista?", "Descartar todos"],
    ]);
    expect(screen.events).toEqual(["POST /order/held/discard-all", "reload"]);
  });

  it("shows the service's refusal of discarding all under the list", async () => {
    const screen = screenOf({
      post: refusing(
        new ApiError(
          "Há pedidos aguardando confirmação no Gestor. Descarte um a um os pedidos já resolvidos.",
          409,
        ),
      ),
    });
    await discardAllHeld(screen.deps, 1);
    expect(screen.errors.get(DISCARD_ALL_KEY)).toBe(
      "Há pedidos aguardando confirmação no Gestor. Descarte um a um os pedidos já resolvidos.",
    );
    expect(screen.deps.onChanged).toHaveBeenCalledTimes(1);
  });
});

describe("informAcceptedInGestor", () => {
  it("asks, sends, remembers the acceptance and reloads", async () => {
    const screen = screenOf();
    screen.errors.set("h1", "Falha anterior.");
    const send = vi.fn(() => Promise.resolve(null));
    await informAcceptedInGestor(screen.deps, "h1", send);
    expect(screen.asked).toEqual([
      {
        title: "Informar aceite no Gestor?",
        message:
          "Informe somente se o pedido já foi aceito no Gestor de Pedidos. O iFood não é avisado, e o painel passa a tratar o pedido como confirmado.",
        confirmLabel: "Informar aceite",
        cancelLabel: "Voltar",
        risk: "routine",
      },
    ]);
    expect(send).toHaveBeenCalledTimes(1);
    expect(screen.errors.get("h1")).toBe("");
    expect(screen.registry.doneAt("h1", HELD_ACTION.gestorAccepted, false)).toBeDefined();
    expect(screen.deps.onChanged).toHaveBeenCalledTimes(1);
  });

  it("does nothing when the operator goes back", async () => {
    const screen = screenOf({ answer: false });
    const send = vi.fn(() => Promise.resolve(null));
    await informAcceptedInGestor(screen.deps, "h1", send);
    expect(send).not.toHaveBeenCalled();
    expect(screen.deps.onChanged).not.toHaveBeenCalled();
  });

  it.each([
    ["no answer", new ApiError("Tempo esgotado.", 0), "Sem resposta do servidor. Tente novamente."],
    [
      "the service's reason",
      new ApiError("Este pedido foi cancelado pelo iFood.", 409),
      "Este pedido foi cancelado pelo iFood.",
    ],
    ["no reason", new ApiError("", 502), "Não foi possível informar o aceite."],
  ])("a failure: %s, then the screen reloads", async (_case, error, text) => {
    const screen = screenOf();
    await informAcceptedInGestor(screen.deps, "h1", refusing(error));
    expect(screen.errors.get("h1")).toBe(text);
    expect(screen.deps.onChanged).toHaveBeenCalledTimes(1);
    expect(screen.registry.doneAt("h1", HELD_ACTION.gestorAccepted, false)).toBeUndefined();
  });

  it("a second statement while the first runs sends nothing and does not reload", async () => {
    const screen = screenOf();
    let finish!: () => void;
    const first = informAcceptedInGestor(
      screen.deps,
      "h1",
      () => new Promise<void>((done) => (finish = done)),
    );
    await vi.waitFor(() => {
      expect(screen.registry.isRunning("h1")).toBe(true);
    });
    const second = vi.fn(() => Promise.resolve(null));
    await informAcceptedInGestor(screen.deps, "h1", second);
    expect(second).not.toHaveBeenCalled();
    expect(screen.deps.onChanged).not.toHaveBeenCalled();
    finish();
    await first;
    expect(screen.deps.onChanged).toHaveBeenCalledTimes(1);
  });
});
