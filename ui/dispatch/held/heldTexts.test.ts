import { describe, expect, it } from "vitest";
import { ApiError } from "../../service/ApiError";
import { GENERIC_FAILURE_TEXT } from "../../service/messages";
import {
  acceptedText,
  discardAllConfirm,
  discardAllFailureText,
  discardConfirm,
  discardedText,
  discardFailureText,
  discardTitle,
  gestorAcceptFailureText,
  heldPlaceText,
  placedText,
  placeNowConfirm,
  placingFailureText,
  receivedOutsideShiftText,
  receivedText,
  scheduledDeliveryText,
  scheduledEntryText,
} from "./heldTexts";
import {
  confirmedTestOrder,
  heldOrder,
  iso,
  localMoment,
  unconfirmedOrder,
} from "./testing/heldFixture";

const eightFifteen = localMoment(20, 15, 42);

describe("held order lines", () => {
  it.each([
    [
      "received",
      receivedText(heldOrder(unconfirmedOrder, { receivedAt: iso(eightFifteen) })),
      "Recebido às 20:15",
    ],
    [
      "received outside the shift",
      receivedOutsideShiftText(heldOrder(unconfirmedOrder, { receivedAt: iso(localMoment(7, 5)) })),
      "Recebido fora do turno às 07:05",
    ],
    [
      "placed in the pending list",
      placedText("nos Pendentes", eightFifteen),
      "Colocado nos Pendentes às 20:15",
    ],
    [
      "placed on the iFood page",
      placedText("em Pedidos iFood", eightFifteen),
      "Colocado em Pedidos iFood às 20:15",
    ],
    ["discarded", discardedText(eightFifteen), "Descartado às 20:15"],
    ["acceptance informed", acceptedText(eightFifteen), "Aceite informado às 20:15"],
    [
      "scheduled with its entry time",
      scheduledEntryText({ releaseAt: iso(localMoment(21, 0)) }),
      "Agendado · entra às 21:00",
    ],
    [
      "scheduled without entry time",
      scheduledEntryText({ releaseAt: null }),
      "Agendado · entra às —",
    ],
    [
      "scheduled delivery",
      scheduledDeliveryText({ scheduledDeliveryAt: iso(localMoment(21, 40)) }),
      "Entrega às 21:40",
    ],
    ["no scheduled delivery", scheduledDeliveryText({ scheduledDeliveryAt: null }), null],
  ])("%s", (_case, text, expected) => {
    expect(text).toBe(expected);
  });

  it.each([
    ["address and neighbourhood", unconfirmedOrder, "Rua Dr. Souza Alves, 120 · Centro"],
    [
      "no neighbourhood",
      heldOrder(unconfirmedOrder, { neighborhood: "  " }),
      "Rua Dr. Souza Alves, 120",
    ],
    ["no street", heldOrder(unconfirmedOrder, { streetName: "", streetNumber: "" }), "Centro"],
  ])("place line: %s", (_case, order, text) => {
    expect(heldPlaceText(order)).toBe(text);
  });
});

describe("held order questions", () => {
  it.each([
    ["the card", unconfirmedOrder, "card", "Descartar este pedido?"],
    ["the window, numbered", unconfirmedOrder, "dialog", "Descartar o pedido #4821?"],
    ["the window, no number", confirmedTestOrder, "dialog", "Descartar o pedido sem número?"],
  ] as const)("discarding one from %s", (_case, order, where, title) => {
    expect(discardConfirm(discardTitle(order, where))).toEqual({
      title,
      message:
        "O pedido sai da lista e não entra nos Pendentes. Indicado para pedidos já resolvidos no Gestor de Pedidos ou por telefone. O descarte não cancela o pedido no iFood.",
      confirmLabel: "Descartar",
      risk: "destructive",
    });
  });

  it.each([
    [1, "Descartar o pedido da lista?"],
    [2, "Descartar os 2 pedidos da lista?"],
    [7, "Descartar os 7 pedidos da lista?"],
  ])("discarding all %i", (count, title) => {
    expect(discardAllConfirm(count)).toMatchObject({
      title,
      confirmLabel: "Descartar todos",
      risk: "destructive",
    });
  });

  it("placing a scheduled order before its time", () => {
    expect(placeNowConfirm("em Pedidos iFood")).toEqual({
      title: "Colocar agora em Pedidos iFood?",
      message: "O pedido agendado entra agora em Pedidos iFood, antes da hora marcada.",
      confirmLabel: "Colocar agora",
      risk: "routine",
    });
  });
});

describe("held order failures", () => {
  const noAnswer = new ApiError("Sem conexão com o servidor.", 0);
  const refused = new ApiError("Este pedido já foi descartado.", 409);
  const silent = new ApiError("  ", 500);
  // What the API client says when the service sent no reason.
  const generic = new ApiError(GENERIC_FAILURE_TEXT, 502);

  it.each<[string, (error: unknown) => string, unknown, string]>([
    [
      "placing without answer",
      (e) => placingFailureText(e, "nos Pendentes"),
      noAnswer,
      "Sem resposta do servidor. O pedido pode já ter entrado nos Pendentes. Atualize a tela antes de repetir.",
    ],
    [
      "placing a pickup without answer",
      (e) => placingFailureText(e, "em Pedidos iFood"),
      noAnswer,
      "Sem resposta do servidor. O pedido pode já ter entrado em Pedidos iFood. Atualize a tela antes de repetir.",
    ],
    [
      "placing refused",
      (e) => placingFailureText(e, "nos Pendentes"),
      refused,
      "Este pedido já foi descartado.",
    ],
    [
      "placing refused without reason",
      (e) => placingFailureText(e, "em Pedidos iFood"),
      silent,
      "Não foi possível colocar o pedido em Pedidos iFood.",
    ],
    ["discarding refused", discardFailureText, refused, "Este pedido já foi descartado."],
    [
      "discarding without reason",
      discardFailureText,
      silent,
      "Não foi possível descartar o pedido.",
    ],
    [
      "discarding all without reason",
      discardAllFailureText,
      silent,
      "Não foi possível descartar os pedidos.",
    ],
    [
      "discarding all, not an error object",
      discardAllFailureText,
      "boom",
      "Não foi possível descartar os pedidos.",
    ],
    [
      "acceptance without answer",
      gestorAcceptFailureText,
      noAnswer,
      "Sem resposta do servidor. Tente novamente.",
    ],
    ["acceptance refused", gestorAcceptFailureText, refused, "Este pedido já foi descartado."],
    [
      "acceptance without reason",
      gestorAcceptFailureText,
      silent,
      "Não foi possível informar o aceite.",
    ],
    [
      "discarding, the client's generic text",
      discardFailureText,
      generic,
      "Não foi possível descartar o pedido.",
    ],
    [
      "placing, the client's generic text",
      (e) => placingFailureText(e, "nos Pendentes"),
      generic,
      "Não foi possível colocar o pedido nos Pendentes.",
    ],
    [
      "acceptance, the client's generic text",
      gestorAcceptFailureText,
      generic,
      "Não foi possível informar o aceite.",
    ],
  ])("%s", (_case, textOf, error, text) => {
    expect(textOf(error)).toBe(text);
  });
});
