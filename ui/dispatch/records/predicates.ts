import type { Order } from "./types";

/** An iFood order not yet confirmed on iFood: it stays out of the dispatch lists. */
export function isWaitingIfoodConfirmation(
  order: Pick<Order, "source" | "status" | "ifoodConfirmedAt">,
): boolean {
  return order.source === "IFOOD" && order.status === "PENDING" && order.ifoodConfirmedAt === null;
}

/** Own deliveries take part in dispatch once they no longer wait for iFood's confirmation. */
export function takesPartInDispatch(
  order: Pick<Order, "source" | "status" | "ifoodConfirmedAt" | "fulfillment">,
): boolean {
  return order.fulfillment === "OWN_DELIVERY" && !isWaitingIfoodConfirmation(order);
}

/** A cancellation request under review at iFood, on an order that is not already cancelled. */
export function showsCancellationRequest(
  order: Pick<Order, "cancellationRequestedAt" | "status">,
): boolean {
  return order.cancellationRequestedAt !== null && order.status !== "CANCELLED";
}

/** Delivered without the customer's code that it required ("Sem código"). */
export function missingDeliveryCode(
  order: Pick<Order, "requiresCode" | "status" | "deliveryCodeVerifiedAt">,
): boolean {
  return (
    order.requiresCode && order.status === "DELIVERED" && order.deliveryCodeVerifiedAt === null
  );
}
