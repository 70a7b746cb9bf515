import { describe, expect, it } from "vitest";
import { ApiError, isNoResponse } from "./ApiError";
import { userErrorText } from "./userErrorText";

const FALLBACK = "Não foi possível salvar.";
const CHECK_FIRST = "Sem resposta. Confira antes de repetir.";

describe("userErrorText", () => {
  it.each([
    { name: "a text thrown", error: "boom", noAnswer: CHECK_FIRST, text: FALLBACK },
    { name: "null", error: null, noAnswer: CHECK_FIRST, text: FALLBACK },
    { name: "undefined", error: undefined, noAnswer: undefined, text: FALLBACK },
    {
      name: "no answer with a no-answer text",
      error: new ApiError("Sem resposta do servidor. Tente novamente.", 0, { timedOut: true }),
      noAnswer: CHECK_FIRST,
      text: CHECK_FIRST,
    },
    {
      name: "no answer without a no-answer text",
      error: new ApiError("Sem resposta do servidor. Tente novamente.", 0, { timedOut: true }),
      noAnswer: undefined,
      text: "Sem resposta do servidor. Tente novamente.",
    },
    {
      name: "the service's message",
      error: new ApiError("Pedido já despachado.", 409),
      noAnswer: CHECK_FIRST,
      text: "Pedido já despachado.",
    },
    {
      name: "a blank message",
      error: new ApiError("   ", 500),
      noAnswer: CHECK_FIRST,
      text: FALLBACK,
    },
    {
      name: "a plain Error",
      error: new Error("Falhou."),
      noAnswer: CHECK_FIRST,
      text: "Falhou.",
    },
    {
      name: "an object without message",
      error: { status: 500 },
      noAnswer: CHECK_FIRST,
      text: FALLBACK,
    },
  ])("gives the right text for $name", ({ error, noAnswer, text }) => {
    expect(userErrorText(error, FALLBACK, noAnswer)).toBe(text);
  });

  it.each([
    { error: new ApiError("x", 0), noResponse: true },
    { error: new ApiError("x", 500), noResponse: false },
    { error: { status: 0, message: "x" }, noResponse: false },
    { error: null, noResponse: false },
  ])("isNoResponse($error) is $noResponse", ({ error, noResponse }) => {
    expect(isNoResponse(error)).toBe(noResponse);
  });
});
