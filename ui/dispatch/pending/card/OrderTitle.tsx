import { addressLine, cardReference } from "../../records/orderText";
import type { Order } from "../../records/types";

/** The first line of a dispatch card: the number in monospace, then the address. */
export function OrderTitle({ order }: { order: Order }) {
  const reference = cardReference(order);
  return (
    <span className="order-title">
      {reference !== null && <span className="order-title__reference">{reference}</span>}
      <span>{addressLine(order)}</span>
    </span>
  );
}
