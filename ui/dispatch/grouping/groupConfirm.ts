// How a chosen group is sent: at once when every order is at the anchor's place, after a
// question when the orders only may be the same address or are plainly apart.
import type { ConfirmOptions } from "../../frame/confirm/confirmOptions";
import { addressLine, displayReference } from "../records/orderText";
import type { Order } from "../records/types";
import { distanceText } from "./distance";
import { isGroupable } from "./groupable";
import { orderDistance, relation } from "./relation";

export type GroupKind = "near" | "sameAddress" | "far";

function chosenOthers(anchor: Order, ids: readonly string[], pending: readonly Order[]): Order[] {
  const byId = new Map(pending.map((order) => [order.id, order]));
  return ids.filter((id) => id !== anchor.id).flatMap((id) => byId.get(id) ?? []);
}

/** Orders that left the list count as far: the question then shows what is still there. */
export function classifyGroup(
  anchor: Order,
  ids: readonly string[],
  pending: readonly Order[],
): GroupKind {
  const others = ids.filter((id) => id !== anchor.id);
  const relations = chosenOthers(anchor, ids, pending).map((order) => relation(anchor, order));
  if (relations.length < others.length) return "far";
  if (relations.every((kind) => kind === "near")) return "near";
  if (relations.every((kind) => kind !== null)) return "sameAddress";
  return "far";
}

function withComplement(order: Order): string {
  const place = [addressLine(order), order.complement?.trim() ?? ""]
    .filter((part) => part !== "")
    .join(", ");
  const reference = displayReference(order, "alone");
  return place === "" ? reference : `${reference} · ${place}`;
}

function withoutComplement(order: Order): string {
  const address = addressLine(order);
  const reference = displayReference(order, "alone");
  return address === "" ? reference : `${reference} · ${address}`;
}

function fromAnchor(order: Order, anchor: Order): string {
  const metres = orderDistance(anchor, order) ?? 0;
  return ` · a ${distanceText(metres)} de ${displayReference(anchor, "alone")}`;
}

/** The question asked before a group that is not all at one place; null for a near group. */
export function groupConfirmOptions(
  kind: GroupKind,
  anchor: Order,
  ids: readonly string[],
  pending: readonly Order[],
): ConfirmOptions | null {
  if (kind === "near") return null;
  const others = chosenOthers(anchor, ids, pending).filter(isGroupable);
  if (kind === "sameAddress") {
    return {
      title: "Agrupar pedidos do mesmo endereço?",
      lines: [
        withComplement(anchor),
        ...others.map((order) => withComplement(order) + fromAnchor(order, anchor)),
      ],
      message: "Verifique rua, número e complemento. O grupo vira uma entrega só.",
      confirmLabel: "Agrupar",
      cancelLabel: "Voltar",
      risk: "exceptional",
    };
  }
  return {
    title: "Agrupar pedidos de endereços diferentes?",
    lines: others.map((order) => withoutComplement(order) + fromAnchor(order, anchor)),
    message: "Distância em linha reta, só para informar. O grupo vira uma entrega só.",
    confirmLabel: "Agrupar",
    cancelLabel: "Voltar",
    risk: "exceptional",
  };
}
