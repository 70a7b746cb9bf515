import type { ReconciliationOrderFields } from "./recordReaders";

export const CANCELLED_ON_ROUTE_SUFFIX = " · cancelado em rota, taxa a pagar";

/**
 * The second line of a fee card: the neighbourhood and the courier, and for an order cancelled
 * on the street a reminder that its fee is still owed. A blank neighbourhood is left out.
 */
export function summaryDetailLine(
  entry: Pick<ReconciliationOrderFields, "neighborhood" | "motoboyName"> & { cancelled: boolean },
): string {
  const line = [entry.neighborhood.trim(), entry.motoboyName]
    .filter((part) => part !== "")
    .join(" · ");
  return entry.cancelled ? `${line}${CANCELLED_ON_ROUTE_SUFFIX}` : line;
}
