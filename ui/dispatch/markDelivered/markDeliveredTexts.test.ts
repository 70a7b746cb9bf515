import { describe, expect, it } from "vitest";
import { ApiError } from "../../service/ApiError";
import { GENERIC_FAILURE_TEXT } from "../../service/messages";
import {
  MARK_FAILED_TEXT,
  MARK_NO_ANSWER_TEXT,
  markDeliveredBoxLines,
  markDeliveredFailureText,
  markDeliveredMessage,
  markDeliveredTitle,
} from "./markDeliveredTexts";

describe("markDelivered texts", () => {
  it.each([
    ["42", "Marcar o pedido #42 como entregue?"],
    [null, "Marcar o pedido sem número como entregue?"],
    [" ", "Marcar o pedido sem número como entregue?"],
  ])("title for number %o", (displayId, title) => {
    expect(markDeliveredTitle({ displayId })).toBe(title);
  });

  it.each([
    [
      "Rafa",
      { amountToCollect: 35.5, paymentMethod: "CASH", changeFor: null },
      ["Motoboy: Rafa", "Dinheiro · Valor total R$\u00a035,50"],
    ],
    [
      null,
      { amountToCollect: null, paymentMethod: "ONLINE", changeFor: null },
      ["Motoboy não informado", "Já pago online. Não cobrar."],
    ],
  ])("box for courier %o", (courier, money, lines) => {
    expect(markDeliveredBoxLines(money, courier)).toEqual(lines);
  });

  it.each([
    [false, "O motoboy normalmente marca a entrega pelo app."],
    [
      true,
      "O motoboy normalmente marca a entrega pelo app. Sendo a última entrega, a rota será concluída.",
    ],
  ])("message when last in route is %s", (last, message) => {
    expect(markDeliveredMessage(last)).toBe(message);
  });

  it.each([
    [
      "a timeout",
      new ApiError("Sem resposta do servidor. Tente novamente.", 0, { timedOut: true }),
      MARK_NO_ANSWER_TEXT,
    ],
    ["no network", new ApiError("Sem conexão", 0), MARK_NO_ANSWER_TEXT],
    ["a service fault with message", new ApiError("Falha interna", 503), MARK_FAILED_TEXT],
    ["a refusal with message", new ApiError("Pedido já entregue.", 409), "Pedido já entregue."],
    ["a refusal without message", new ApiError(GENERIC_FAILURE_TEXT, 400), MARK_FAILED_TEXT],
  ])("%s", (_case, error, text) => {
    expect(markDeliveredFailureText(error)).toBe(text);
  });
});
