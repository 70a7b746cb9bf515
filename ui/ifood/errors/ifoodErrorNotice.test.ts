import { describe, expect, it } from "vitest";
import { RecordFormatError } from "../../dispatch/records/readFields";
import { ApiError } from "../../service/ApiError";
import { GENERIC_FAILURE_TEXT, TIMED_OUT_TEXT } from "../../service/messages";
import { ifoodErrorNotice, type IfoodOperation } from "./ifoodErrorNotice";

const failure = (status: number, code: string | null = null, message = GENERIC_FAILURE_TEXT) =>
  new ApiError(message, status, { code });

describe("ifoodErrorNotice", () => {
  it.each<[string, IfoodOperation, unknown, object]>([
    [
      "not released, whatever the status",
      "createPause",
      failure(403, "IFOOD_NOT_RELEASED", "Loja não liberada."),
      {
        tone: "info",
        title: "Aguardando liberação do iFood",
        message:
          "Pausas e horários são configurados pelo Gestor de Pedidos até a liberação do iFood.",
        retryable: false,
        refresh: false,
      },
    ],
    [
      "not configured with the service's reason",
      "loadStores",
      failure(503, "IFOOD_NOT_CONFIGURED", "Integração iFood desligada pelo administrador."),
      {
        tone: "warning",
        title: "Integração com o iFood desativada",
        message: "Integração iFood desligada pelo administrador.",
        retryable: false,
        refresh: false,
      },
    ],
    [
      "not configured without a reason",
      "loadStores",
      failure(503, "IFOOD_NOT_CONFIGURED"),
      {
        tone: "warning",
        message: "A integração com o iFood não está ativa neste servidor.",
        retryable: false,
      },
    ],
    [
      "a read that got no answer",
      "loadStore",
      failure(0, null, TIMED_OUT_TEXT),
      {
        tone: "error",
        title: "Não foi possível carregar a loja",
        message: TIMED_OUT_TEXT,
        retryable: true,
        refresh: false,
      },
    ],
    [
      "a create that got no answer may have happened",
      "createPause",
      failure(0, null, TIMED_OUT_TEXT),
      {
        title: "Não foi possível criar a pausa",
        message: `${TIMED_OUT_TEXT} A pausa pode ter sido criada. Verifique a lista antes de repetir.`,
        retryable: true,
      },
    ],
    [
      "an end that got no answer, without a message",
      "removePause",
      failure(0, null, " "),
      {
        title: "Não foi possível encerrar a pausa",
        message:
          "Sem resposta do servidor. Tente novamente. A pausa pode ter sido encerrada. Verifique a lista antes de repetir.",
      },
    ],
    [
      "a save that got no answer",
      "saveHours",
      failure(0, null, TIMED_OUT_TEXT),
      {
        message: `${TIMED_OUT_TEXT} O horário pode ter sido salvo. Verifique a semana antes de repetir.`,
      },
    ],
    [
      "iFood unavailable may pass",
      "loadPauses",
      failure(502, "IFOOD_UNAVAILABLE", "O iFood não respondeu."),
      {
        tone: "error",
        title: "Não foi possível carregar as pausas",
        message: "O iFood não respondeu.",
        retryable: true,
        refresh: false,
      },
    ],
    ["rate limited may pass", "loadHours", failure(429, "IFOOD_RATE_LIMITED"), { retryable: true }],
    [
      "a server fault without a reason",
      "saveHours",
      failure(500),
      { message: "Tente novamente.", retryable: true, refresh: false },
    ],
    [
      "a refusal is not retried",
      "saveHours",
      failure(400, "VALIDATION", "Horário inválido."),
      { message: "Horário inválido.", retryable: false, refresh: false },
    ],
    [
      "a store iFood no longer knows",
      "loadStore",
      failure(400, "IFOOD_NOT_FOUND", "Loja não encontrada no iFood."),
      { retryable: false, refresh: true },
    ],
    ["a 404 without a code", "loadHours", failure(404), { retryable: false, refresh: true }],
    [
      "an answer the page cannot read",
      "loadStores",
      new RecordFormatError("as lojas do iFood"),
      {
        tone: "error",
        message:
          "O serviço enviou as lojas do iFood em formato inesperado. Atualize a página ou tente de novo.",
        retryable: false,
        refresh: false,
      },
    ],
    [
      "anything else",
      "removePause",
      new TypeError("x is undefined"),
      { message: "Tente novamente.", retryable: false, refresh: false },
    ],
  ])("%s", (_case, operation, error, expected) => {
    expect(ifoodErrorNotice(error, operation)).toMatchObject(expected);
  });
});
