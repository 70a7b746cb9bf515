// What the operator reads before orders are taken from a route the courier already has: the fee
// of a delivery with an open problem is settled at the shift close; any other fee is not paid.
import { buildDeliveryUnits, countDeliveryUnits } from "../records/deliveryUnits";
import { addressLine, displayReference } from "../records/orderText";
import type { Order } from "../records/types";

export interface RemovalRow {
  id: string;
  hasProblem: boolean;
  /** "#12" or "Pedido sem número". */
  reference: string;
  /** Street and number, or "Rua não informada". */
  address: string;
  /** Null when the order has none. */
  neighbourhood: string | null;
}

export interface RemovalQuestion {
  title: string;
  rows: RemovalRow[];
  highlight: string;
}

const PROBLEM_FEE = "fica na Conferência, em “Entregas com ocorrência”, paga por padrão.";

const notPaidTo = (courierName: string) =>
  `não vai para ${courierName}. Para pagar algo, use “Ajustes”.`;

export function removalTitle(units: number, courierName: string): string {
  return units === 1
    ? `Remover entrega da rota de ${courierName}?`
    : `Remover ${units} entregas da rota de ${courierName}?`;
}

/** `units` removed, `problemUnits` of them with an open problem (0 ≤ problemUnits ≤ units). */
export function removalHighlight(units: number, problemUnits: number, courierName: string): string {
  const these = units === 1 ? "dessa entrega" : "dessas entregas";
  if (problemUnits === 0) return `A taxa ${these} ${notPaidTo(courierName)}`;
  if (problemUnits === units) return `A taxa ${these} ${PROBLEM_FEE}`;
  const withProblem =
    problemUnits === 1 ? "da entrega com problema aberto" : "das entregas com problema aberto";
  const others = units - problemUnits === 1 ? "da outra entrega" : "das outras entregas";
  return `A taxa ${withProblem} ${PROBLEM_FEE} A taxa ${others} ${notPaidTo(courierName)}`;
}

/** One row per order, as the removal and undo notices list them. */
export function removalRows(
  orders: readonly Order[],
  problemOrderIds: ReadonlySet<string>,
): RemovalRow[] {
  return orders.map((order) => {
    const address = addressLine(order);
    const neighbourhood = order.neighborhood.trim();
    return {
      id: order.id,
      hasProblem: problemOrderIds.has(order.id),
      reference: displayReference(order, "alone"),
      address: address === "" ? "Rua não informada" : address,
      neighbourhood: neighbourhood === "" ? null : neighbourhood,
    };
  });
}

/** The question for taking `removed` from the dispatched route of `courierName`. */
export function removalQuestion(
  removed: readonly Order[],
  problemOrderIds: ReadonlySet<string>,
  courierName: string,
): RemovalQuestion {
  const units = countDeliveryUnits(removed);
  const problemUnits = buildDeliveryUnits(removed).filter((unit) =>
    unit.orders.some((order) => problemOrderIds.has(order.id)),
  ).length;
  return {
    title: removalTitle(units, courierName),
    rows: removalRows(removed, problemOrderIds),
    highlight: removalHighlight(units, problemUnits, courierName),
  };
}
