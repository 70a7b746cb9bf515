import { describe, expect, it, vi } from "vitest";
import { ActionRegistry } from "../../service/ActionRegistry";
import { ApiError } from "../../service/ApiError";
import { GENERIC_FAILURE_TEXT } from "../../service/messages";
import { sendReadyNotice } from "./readyNotice";

function deps(send: () => Promise<unknown>, registry = new ActionRegistry()) {
  return {
    registry,
    send,
    setError: vi.fn(),
    recordTap: vi.fn(),
    onChanged: vi.fn(),
  };
}

describe("sendReadyNotice", () => {
  it("records the tap, sends once and reloads", async () => {
    const notice = deps(() => Promise.resolve());
    await sendReadyNotice(notice, "o1");
    expect(notice.recordTap).toHaveBeenCalledWith("Avisar pedido pronto");
    expect(notice.setError.mock.calls).toEqual([[""]]);
    expect(notice.onChanged).toHaveBeenCalledTimes(1);
    expect(notice.registry.doneAt("o1", "ready", false)).toBeDefined();
  });

  it.each([
    [
      "no answer",
      new ApiError("Sem resposta do servidor. Tente novamente.", 0, { timedOut: true }),
      "Sem resposta do servidor. O pedido pode ter sido marcado como pronto: verifique no Gestor de Pedidos antes de repetir.",
    ],
    [
      "a refusal",
      new ApiError("Pedido já concluído no iFood.", 409),
      "Pedido já concluído no iFood.",
    ],
    ["no reason", new ApiError(GENERIC_FAILURE_TEXT, 500), "Não foi possível avisar o iFood."],
    ["a blank reason", new ApiError("  ", 502), "Não foi possível avisar o iFood."],
  ])("shows %s on the card and still reloads", async (_name, error, text) => {
    const notice = deps(() => Promise.reject(error));
    await sendReadyNotice(notice, "o1");
    expect(notice.setError).toHaveBeenLastCalledWith(text);
    expect(notice.onChanged).toHaveBeenCalledTimes(1);
  });

  it("does nothing while another action of the card runs", async () => {
    const registry = new ActionRegistry();
    let finish: () => void = () => undefined;
    void registry.run("o1", "gestor-accepted", () => new Promise<void>((done) => (finish = done)));
    const send = vi.fn(() => Promise.resolve());
    const notice = deps(send, registry);
    await sendReadyNotice(notice, "o1");
    expect(send).not.toHaveBeenCalled();
    expect(notice.onChanged).not.toHaveBeenCalled();
    finish();
  });
});
