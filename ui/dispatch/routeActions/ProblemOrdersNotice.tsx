import { RemovalNotice } from "../routeEdit/RemovalNotice";
import { removalRows } from "../routeEdit/removalTexts";
import type { Order } from "../records/types";

/** The orders under an open delivery problem that leave the courier, drawn as removals are. */
export function ProblemOrdersNotice({ orders }: { orders: readonly Order[] }) {
  const everyOrder = new Set(orders.map((order) => order.id));
  return <RemovalNotice rows={removalRows(orders, everyOrder)} />;
}
