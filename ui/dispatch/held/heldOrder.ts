import { isRecord } from "../../service/responseBody";
import type { Fulfillment } from "../records/types";

export type HeldReason = "NO_SHIFT" | "SCHEDULED";

/** An iFood order the service holds outside the shift (GET /order/held). */
export interface HeldOrder {
  id: string;
  ifoodOrderId: string;
  displayId: string | null;
  streetName: string;
  streetNumber: string;
  neighborhood: string;
  reason: HeldReason;
  needsDecision: boolean;
  receivedAt: string;
  createdAt: string;
  releaseAt: string | null;
  scheduledDeliveryAt: string | null;
  fulfillment: Fulfillment;
  ifoodConfirmedAt: string | null;
  cancellationRequestedAt: string | null;
  isTest: boolean;
}

const text = (value: unknown): string => (typeof value === "string" ? value : "");
const textOrNull = (value: unknown): string | null =>
  typeof value === "string" && value !== "" ? value : null;

function fulfillmentOf(value: unknown): Fulfillment {
  return value === "PICKUP" || value === "IFOOD_DELIVERY" ? value : "OWN_DELIVERY";
}

/** The held list; entries without an id cannot be acted on and are skipped. */
export function normalizeHeldOrders(raw: unknown): HeldOrder[] {
  if (!Array.isArray(raw)) throw new Error("Resposta inválida para os pedidos na espera.");
  return raw.flatMap((entry): HeldOrder[] => {
    if (!isRecord(entry)) return [];
    const id = typeof entry.id === "string" || typeof entry.id === "number" ? String(entry.id) : "";
    if (id === "") return [];
    return [
      {
        id,
        ifoodOrderId: text(entry.ifoodOrderId),
        displayId: textOrNull(entry.displayId),
        streetName: text(entry.streetName),
        streetNumber: text(entry.streetNumber),
        neighborhood: text(entry.neighborhood),
        reason: entry.reason === "SCHEDULED" ? "SCHEDULED" : "NO_SHIFT",
        needsDecision: entry.needsDecision === true,
        receivedAt: text(entry.receivedAt),
        createdAt: text(entry.createdAt),
        releaseAt: textOrNull(entry.releaseAt),
        scheduledDeliveryAt: textOrNull(entry.scheduledDeliveryAt),
        fulfillment: fulfillmentOf(entry.fulfillment),
        ifoodConfirmedAt: textOrNull(entry.ifoodConfirmedAt),
        cancellationRequestedAt: textOrNull(entry.cancellationRequestedAt),
        isTest: entry.isTest === true,
      },
    ];
  });
}

export function needingDecision(held: readonly HeldOrder[]): HeldOrder[] {
  return held.filter((order) => order.needsDecision);
}
