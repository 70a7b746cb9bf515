import type { HeldOrder } from "../held/heldOrder";

export type HeldTypeTone = "grouped" | "info" | "secondary";

export interface HeldTypeCell {
  label: string;
  tone: HeldTypeTone;
  detail: string | null;
}

/** The held list's "Tipo" column. `timeOf` formats HH:MM. */
export function heldTypeCell(order: HeldOrder, timeOf: (iso: string) => string): HeldTypeCell {
  if (order.reason === "SCHEDULED") {
    const how =
      order.fulfillment === "PICKUP"
        ? " · retirada"
        : order.fulfillment === "IFOOD_DELIVERY"
          ? " · entrega pelo iFood"
          : "";
    return {
      label: `Agendado${how}`,
      tone: "grouped",
      detail:
        order.scheduledDeliveryAt !== null
          ? `Entrega às ${timeOf(order.scheduledDeliveryAt)}`
          : null,
    };
  }
  if (order.fulfillment === "PICKUP") return { label: "Retirada", tone: "info", detail: null };
  if (order.fulfillment === "IFOOD_DELIVERY") {
    return { label: "Entrega pelo iFood", tone: "info", detail: null };
  }
  return { label: "Entrega", tone: "secondary", detail: null };
}

export function heldExplanation(held: readonly HeldOrder[]): string {
  const noShift = held.some((order) => order.reason === "NO_SHIFT");
  const scheduled = held.some((order) => order.reason === "SCHEDULED");
  if (noShift && scheduled) {
    return "Ao abrir o turno, os pedidos recebidos fora do turno aparecem na janela de decisão, e os agendados entram na hora marcada.";
  }
  if (noShift) return "Ao abrir o turno, estes pedidos aparecem na janela de decisão.";
  return "Com o turno aberto, os agendados entram na hora marcada.";
}
