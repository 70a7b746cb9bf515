// Which actions a pending card's "⋯" menu offers.
import { isGroupable } from "../../grouping/groupable";
import type { Order } from "../../records/types";

export type CardMenuItem = "pickedUp" | "group" | "problemPhoto" | "cancel";

export const CARD_MENU_LABELS: Record<CardMenuItem, string> = {
  pickedUp: "Retirada",
  group: "Agrupar",
  problemPhoto: "Ver foto",
  cancel: "Cancelar pedido",
};

/** Only orders entered in the console are cancelled here; iFood cancels its own. */
export function canCancelManually(order: Pick<Order, "source" | "status">): boolean {
  return order.source === "MANUAL" && order.status !== "DELIVERED" && order.status !== "CANCELLED";
}

/** The problem photo of an order that came back, unless it turned out to be deleted. */
export function problemPhotoId(
  order: Pick<Order, "returnedFrom">,
  gonePhotoIds: ReadonlySet<string>,
): string | null {
  const problemId = order.returnedFrom?.problemId ?? null;
  if (problemId === null || order.returnedFrom?.hasPhoto !== true) return null;
  return gonePhotoIds.has(problemId) ? null : problemId;
}

export function cardMenuItems(
  order: Pick<Order, "source" | "status" | "returnedFrom" | "groupId" | "latitude" | "longitude">,
  gonePhotoIds: ReadonlySet<string>,
): CardMenuItem[] {
  const items: CardMenuItem[] = ["pickedUp"];
  if (isGroupable(order)) items.push("group");
  if (problemPhotoId(order, gonePhotoIds) !== null) items.push("problemPhoto");
  if (canCancelManually(order)) items.push("cancel");
  return items;
}
