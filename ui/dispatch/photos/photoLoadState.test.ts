import { describe, expect, it } from "vitest";
import { ApiError } from "../../service/ApiError";
import { GENERIC_FAILURE_TEXT } from "../../service/messages";
import { photoLoadFailure } from "./photoLoadState";

describe("photoLoadFailure", () => {
  it.each([
    {
      name: "a deleted photo",
      error: new ApiError("Não encontrado.", 404),
      result: { message: "A foto desta entrega já foi apagada.", retry: false, gone: true },
    },
    {
      name: "a refusal with a message",
      error: new ApiError("Sem permissão para ver esta foto.", 403),
      result: { message: "Sem permissão para ver esta foto.", retry: false, gone: false },
    },
    {
      name: "a refusal without a message",
      error: new ApiError(" ", 400),
      result: { message: "Não foi possível carregar a foto.", retry: true, gone: false },
    },
    {
      name: "a refusal the client filled in",
      error: new ApiError(GENERIC_FAILURE_TEXT, 403),
      result: { message: "Não foi possível carregar a foto.", retry: true, gone: false },
    },
    {
      name: "no answer",
      error: new ApiError("Sem resposta do servidor. Tente novamente.", 0, { timedOut: true }),
      result: { message: "Sem resposta do servidor. Tente novamente.", retry: true, gone: false },
    },
    {
      name: "a service failure",
      error: new ApiError("Erro interno.", 500),
      result: { message: "Não foi possível carregar a foto.", retry: true, gone: false },
    },
    {
      name: "something that is not an API failure",
      error: new TypeError("boom"),
      result: { message: "Não foi possível carregar a foto.", retry: true, gone: false },
    },
  ])("tells $name", ({ error, result }) => {
    expect(photoLoadFailure(error)).toEqual({ phase: "error", ...result });
  });
});
