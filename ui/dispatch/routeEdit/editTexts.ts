// The edit footer's texts.
import { countDeliveryUnits } from "../records/deliveryUnits";
import { countNoun } from "../records/orderText";
import type { Order } from "../records/types";

export const DISPATCHED_EDIT_WARNING =
  "Rota já despachada. O motoboy será avisado da alteração no app.";

/** "Editando rota — 2 entregas": the units the route will hold (delivered ones not counted). */
export function editingText(editOrders: readonly Order[]): string {
  return `Editando rota — ${countNoun(countDeliveryUnits(editOrders), "entrega", "entregas")}`;
}
