import type { ConfirmOptions } from "../../frame/confirm/confirmOptions";
import { GENERIC_FAILURE_TEXT } from "../../service/messages";
import { userErrorText } from "../../service/userErrorText";
import { clockTime } from "../data/timeText";
import { addressLine, displayReference } from "../records/orderText";
import type { HeldOrder } from "./heldOrder";
import type { HeldPlacement } from "./heldRules";

export const HELD_DIALOG_TITLE = "Pedidos do iFood fora do turno";
export const HELD_DIALOG_TEXT =
  "Pedidos recebidos com o turno fechado não entram automaticamente nos Pendentes. Verifique no Gestor de Pedidos se já foram resolvidos antes de colocá-los.";
export const HELD_DIALOG_EMPTY = "Nenhum pedido aguardando decisão.";
export const CONFIRMED_TEXT = "Confirmado no iFood";
export const WAITING_GESTOR_TEXT = "Aguardando confirmação no Gestor";
export const NO_SHIFT_NOTE = "Abra o turno para colocar pedidos nos Pendentes.";
export const SENDING_TEXT = "Enviando…";
export const GESTOR_ACCEPT_LABEL = "Já aceitei no Gestor";
export const DISCARD_LABEL = "Descartar";
export const DISCARD_ALL_LABEL = "Descartar todos";
export const DISCARDING_ALL_LABEL = "Descartando…";
export const CANCELLATION_LABEL = "Solicitar cancelamento";
export const ACCEPTED_IN_IFOOD_PILL = "Aceito no iFood";
export const CANCELLATION_REQUESTED_PILL = "Cancelamento solicitado";
export const TEST_PILL = "Teste";

const timeOf = (at: number): string => clockTime(new Date(at).toISOString());

export function receivedText(order: Pick<HeldOrder, "receivedAt">): string {
  return `Recebido às ${clockTime(order.receivedAt)}`;
}

export function receivedOutsideShiftText(order: Pick<HeldOrder, "receivedAt">): string {
  return `Recebido fora do turno às ${clockTime(order.receivedAt)}`;
}

export function scheduledEntryText(order: Pick<HeldOrder, "releaseAt">): string {
  return `Agendado · entra às ${order.releaseAt === null ? "—" : clockTime(order.releaseAt)}`;
}

export function scheduledDeliveryText(order: Pick<HeldOrder, "scheduledDeliveryAt">) {
  return order.scheduledDeliveryAt === null
    ? null
    : `Entrega às ${clockTime(order.scheduledDeliveryAt)}`;
}

/** Street, number and neighbourhood, the empty parts left out. */
export function heldPlaceText(order: HeldOrder): string {
  return [addressLine(order), order.neighborhood.trim()].filter((part) => part !== "").join(" · ");
}

export function placedText(placement: HeldPlacement, at: number): string {
  return `Colocado ${placement} às ${timeOf(at)}`;
}

export function discardedText(at: number): string {
  return `Descartado às ${timeOf(at)}`;
}

export function acceptedText(at: number): string {
  return `Aceite informado às ${timeOf(at)}`;
}

export function placingLabel(placement: HeldPlacement): string {
  return `Colocar ${placement}`;
}

export function placeNowLabel(placement: HeldPlacement): string {
  return `Colocar agora ${placement}`;
}

/** A scheduled order placed before its time is asked about first. */
export function placeNowConfirm(placement: HeldPlacement): ConfirmOptions {
  return {
    title: `Colocar agora ${placement}?`,
    message: `O pedido agendado entra agora ${placement}, antes da hora marcada.`,
    confirmLabel: "Colocar agora",
    risk: "routine",
  };
}

export const DISCARD_MESSAGE =
  "O pedido sai da lista e não entra nos Pendentes. Indicado para pedidos já resolvidos no Gestor de Pedidos ou por telefone. O descarte não cancela o pedido no iFood.";

/** The window names the order; the card stands for it already. */
export function discardTitle(order: Pick<HeldOrder, "displayId">, where: "card" | "dialog") {
  return where === "card"
    ? "Descartar este pedido?"
    : `Descartar o pedido ${displayReference(order, "compact")}?`;
}

export function discardConfirm(title: string): ConfirmOptions {
  return { title, message: DISCARD_MESSAGE, confirmLabel: DISCARD_LABEL, risk: "destructive" };
}

export function discardAllTitle(count: number): string {
  return count === 1 ? "Descartar o pedido da lista?" : `Descartar os ${count} pedidos da lista?`;
}

export function discardAllConfirm(count: number): ConfirmOptions {
  return {
    title: discardAllTitle(count),
    message: DISCARD_MESSAGE,
    confirmLabel: DISCARD_ALL_LABEL,
    risk: "destructive",
  };
}

/**
 * `userErrorText`, except that the API client's generic sentence (the service gave no reason)
 * gives way to the action's own.
 */
function failureText(error: unknown, fallback: string, noAnswerText?: string): string {
  const text = userErrorText(error, fallback, noAnswerText);
  return text.trim() === GENERIC_FAILURE_TEXT ? fallback : text;
}

/** A placing that got no answer may have gone through: the operator looks before repeating. */
export function placingFailureText(error: unknown, placement: HeldPlacement): string {
  return failureText(
    error,
    `Não foi possível colocar o pedido ${placement}.`,
    `Sem resposta do servidor. O pedido pode já ter entrado ${placement}. Atualize a tela antes de repetir.`,
  );
}

export function discardFailureText(error: unknown): string {
  return failureText(error, "Não foi possível descartar o pedido.");
}

export function discardAllFailureText(error: unknown): string {
  return failureText(error, "Não foi possível descartar os pedidos.");
}

export function gestorAcceptFailureText(error: unknown): string {
  return failureText(
    error,
    "Não foi possível informar o aceite.",
    "Sem resposta do servidor. Tente novamente.",
  );
}
