import { cardReference } from "../../dispatch/records/orderText";

/** The order's number in monospace before its address; nothing for an order without number. */
export function OrderReference({ order }: { order: { displayId: string | null } }) {
  const reference = cardReference(order);
  if (reference === null) return null;
  return (
    <>
      <span className="recon-reference">{reference}</span>{" "}
    </>
  );
}
