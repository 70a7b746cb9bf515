import { describe, expect, it } from "vitest";
import { ApiError } from "../../service/ApiError";
import {
  canSubmit,
  cancellationBody,
  cancellationConfirm,
  cancellationReducer,
  closeLabel,
  heldCancellationEndpoints,
  INITIAL_CANCELLATION_STATE,
  normalizeReasons,
  orderCancellationEndpoints,
  reasonsFailureText,
  requestBody,
  submitFailureText,
  type CancellationEvent,
  type CancellationState,
} from "./cancellationState";

const reasons = [
  { cancelCodeId: "501", description: "Problemas de sistema" },
  { cancelCodeId: "503", description: "Item indisponível" },
];

const play = (...events: CancellationEvent[]) =>
  events.reduce(cancellationReducer, INITIAL_CANCELLATION_STATE);

const loaded = (extra: Partial<CancellationState> = {}): CancellationState => ({
  ...play({ type: "loaded", reasons }),
  ...extra,
});

describe("endpoints", () => {
  it("points an order and a held order at their own paths", () => {
    expect(orderCancellationEndpoints("o 1")).toEqual({
      reasons: "/order/o%201/cancellation-reasons",
      request: "/order/o%201/request-cancellation",
    });
    expect(heldCancellationEndpoints("h1")).toEqual({
      reasons: "/order/held/h1/cancellation-reasons",
      request: "/order/held/h1/request-cancellation",
    });
  });
});

describe("normalizeReasons", () => {
  it("reads null as no reason and keeps the order received", () => {
    expect(normalizeReasons(null)).toEqual([]);
    expect(normalizeReasons([...reasons, { description: "sem código" }])).toEqual(reasons);
  });
});

describe("the dialog's body", () => {
  it.each([
    ["opening", INITIAL_CANCELLATION_STATE, "loading", "Voltar"],
    ["reasons read", loaded(), "form", "Voltar"],
    ["no reason offered", play({ type: "loaded", reasons: [] }), "empty", "Fechar"],
    ["reasons failed", play({ type: "loadFailed", message: "x" }), "reasonsError", "Fechar"],
    ["a failed submit", loaded({ submitError: "x" }), "form", "Fechar"],
    ["sent", loaded({ sent: true }), "sent", "Fechar"],
    [
      "sent while reloading reasons",
      { ...loaded({ sent: true }), loading: true },
      "sent",
      "Fechar",
    ],
  ] as const)("%s", (_name, state, body, close) => {
    expect(cancellationBody(state)).toBe(body);
    expect(closeLabel(state)).toBe(close);
  });

  it("retrying clears the reasons error", () => {
    const retried = play({ type: "loadFailed", message: "x" }, { type: "loadStarted" });
    expect(retried).toMatchObject({ loading: true, reasonsError: "", reasons: null });
  });
});

describe("the form", () => {
  it("submits only with a reason and no failure shown", () => {
    expect(canSubmit(loaded())).toBe(false);
    const chosen = cancellationReducer(loaded(), { type: "choose", cancelCodeId: "503" });
    expect(canSubmit(chosen)).toBe(true);
    const failed = cancellationReducer(chosen, { type: "submitFailed", message: "Recusado." });
    expect(canSubmit(failed)).toBe(false);
    expect(canSubmit(cancellationReducer(failed, { type: "note", text: "a" }))).toBe(true);
    expect(canSubmit(cancellationReducer(failed, { type: "choose", cancelCodeId: "501" }))).toBe(
      true,
    );
  });

  it("cuts the note at 255 characters", () => {
    const pasted = cancellationReducer(loaded(), { type: "note", text: "x".repeat(300) });
    expect(pasted.note).toHaveLength(255);
  });

  it.each([
    ["   ", { cancellationCode: "503" }],
    ["", { cancellationCode: "503" }],
    ["  cliente desistiu ", { cancellationCode: "503", reason: "cliente desistiu" }],
  ])("sends the note %j as %o", (note, body) => {
    expect(requestBody({ chosen: "503", note })).toEqual(body);
  });

  it("names the chosen reason in the question, and nothing for an unknown code", () => {
    expect(cancellationConfirm(loaded({ chosen: "503" }))).toMatchObject({
      title: "Solicitar cancelamento no iFood?",
      lines: ["Motivo: Item indisponível"],
      confirmLabel: "Solicitar cancelamento",
      tone: "danger",
    });
    expect(cancellationConfirm(loaded({ chosen: "999" })).lines).toBeUndefined();
  });
});

describe("failure texts", () => {
  it.each([
    [new ApiError("Pedido já despachado.", 409), "Pedido já despachado."],
    [
      new ApiError("Sem conexão com o servidor.", 0),
      "Não foi possível consultar os motivos no iFood.",
    ],
    [new TypeError("boom"), "Não foi possível consultar os motivos no iFood."],
  ])("reasons: %o reads %j", (error, text) => {
    expect(reasonsFailureText(error)).toBe(text);
  });

  it.each([
    [
      new ApiError("Sem resposta do servidor. Tente novamente.", 0, { timedOut: true }),
      "Sem resposta do servidor. A solicitação pode ter sido enviada: verifique o selo “Cancelamento solicitado” ou o Gestor de Pedidos antes de repetir.",
    ],
    [new ApiError("O iFood recusou o motivo.", 422), "O iFood recusou o motivo."],
    [new ApiError("", 500), "Não foi possível solicitar o cancelamento."],
  ])("submit: %o reads %j", (error, text) => {
    expect(submitFailureText(error)).toBe(text);
  });
});
