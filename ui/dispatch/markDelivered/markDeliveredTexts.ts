// The texts of the mark-delivered dialog.
import { PAID_ONLINE_TEXT, totalLine } from "../../orders/money/paymentTexts";
import { serviceMessage, isNoAnswer } from "../pending/actions/failureTexts";
import { hasDisplayNumber } from "../records/orderText";
import type { Order } from "../records/types";

export const MARK_FAILED_TEXT = "Não foi possível marcar a entrega. Tente novamente.";
export const MARK_NO_ANSWER_TEXT =
  "Sem resposta do servidor. Atualize a tela para conferir se a entrega foi marcada.";

export function markDeliveredTitle(order: Pick<Order, "displayId">): string {
  return hasDisplayNumber(order)
    ? `Marcar o pedido #${order.displayId ?? ""} como entregue?`
    : "Marcar o pedido sem número como entregue?";
}

/** The box: who has the order, and what to collect. */
export function markDeliveredBoxLines(
  order: Pick<Order, "amountToCollect" | "paymentMethod" | "changeFor">,
  courierName: string | null,
): [string, string] {
  return [
    courierName === null ? "Motoboy não informado" : `Motoboy: ${courierName}`,
    totalLine(order) ?? PAID_ONLINE_TEXT,
  ];
}

export function markDeliveredMessage(lastInRoute: boolean): string {
  const base = "O motoboy normalmente marca a entrega pelo app.";
  return lastInRoute ? `${base} Sendo a última entrega, a rota será concluída.` : base;
}

function statusOf(error: unknown): number | null {
  if (typeof error !== "object" || error === null) return null;
  const { status } = error as { status?: unknown };
  return typeof status === "number" ? status : null;
}

/** The service's own faults and silence get fixed sentences; its refusals say why. */
export function markDeliveredFailureText(error: unknown): string {
  if (isNoAnswer(error)) return MARK_NO_ANSWER_TEXT;
  const status = statusOf(error);
  if (status !== null && status >= 500) return MARK_FAILED_TEXT;
  return serviceMessage(error) ?? MARK_FAILED_TEXT;
}
