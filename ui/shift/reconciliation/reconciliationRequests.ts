import { api } from "../../service/api";
import type { FeeChange } from "./fees/feeFormRules";

// Every decision the reconciliation records, as one request each.

const path = (id: string) => encodeURIComponent(id);

export function sendCollected(orderId: string, collected: boolean): Promise<unknown> {
  return api.patch(`/order/${path(orderId)}/collected`, { collected });
}

export function sendFee(orderId: string, change: FeeChange): Promise<unknown> {
  const feePath = `/order/${path(orderId)}/fee`;
  switch (change.kind) {
    case "inform":
      return api.patch(feePath, { deliveryFee: change.fee, feeWaived: false });
    case "waive":
      return api.patch(feePath, { deliveryFee: 0, feeWaived: true });
    case "reset":
      return api.delete(feePath);
  }
}

export function sendCancellationDecision(
  shiftId: string,
  orderId: string,
  payFee: boolean,
): Promise<unknown> {
  return api.patch(`/shift/${path(shiftId)}/cancellations`, { decisions: [{ orderId, payFee }] });
}

export function sendProblemFee(problemId: string, pay: boolean): Promise<unknown> {
  return api.post(`/order/delivery-problem/${path(problemId)}/fee`, { pay });
}
