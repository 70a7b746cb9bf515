import { describe, expect, it } from "vitest";
import { ApiError } from "../../../service/ApiError";
import { GENERIC_FAILURE_TEXT } from "../../../service/messages";
import { actionFailureText, cancelFailureText, PICKED_UP_TEXTS } from "./failureTexts";

describe("actionFailureText", () => {
  it.each([
    {
      name: "the service's reason",
      error: new ApiError("Só pedidos nos Pendentes podem ser marcados como retirada.", 409),
      text: "Só pedidos nos Pendentes podem ser marcados como retirada.",
    },
    {
      name: "a failure without reason",
      error: new ApiError(GENERIC_FAILURE_TEXT, 500),
      text: "Não foi possível marcar a retirada.",
    },
    {
      name: "no answer",
      error: new ApiError("Sem resposta do servidor. Tente novamente.", 0, { timedOut: true }),
      text: "Sem resposta do servidor. A retirada pode ter sido marcada: confira os Pendentes antes de repetir.",
    },
    {
      name: "a fault of the page",
      error: new TypeError(""),
      text: "Não foi possível marcar a retirada.",
    },
  ])("$name", ({ error, text }) => {
    expect(actionFailureText(error, PICKED_UP_TEXTS)).toBe(text);
  });
});

describe("cancelFailureText", () => {
  it.each([
    {
      name: "a 409 with a message",
      error: new ApiError("O pedido já foi entregue.", 409),
      text: "O pedido já foi entregue.",
    },
    {
      name: "a 500 with a message",
      error: new ApiError("Falha no banco de dados.", 500),
      text: "Não foi possível cancelar o pedido. Tente novamente.",
    },
    {
      name: "a 404 without reason",
      error: new ApiError(GENERIC_FAILURE_TEXT, 404),
      text: "Não foi possível cancelar o pedido. Tente novamente.",
    },
    {
      name: "no answer",
      error: new ApiError("Sem conexão com o servidor.", 0),
      text: "Sem resposta do servidor. O pedido pode ter sido cancelado: confira os Pendentes antes de repetir.",
    },
  ])("$name", ({ error, text }) => {
    expect(cancelFailureText(error)).toBe(text);
  });
});
