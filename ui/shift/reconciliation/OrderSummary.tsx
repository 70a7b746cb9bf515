import { addressLine } from "../../dispatch/records/orderText";
import { OrderReference } from "./OrderReference";
import { summaryDetailLine } from "./orderSummary";
import type { ReconciliationOrderFields } from "./recordReaders";

/** The order on a fee card: number and address, then neighbourhood and courier. */
export function OrderSummary({
  entry,
}: {
  entry: ReconciliationOrderFields & { cancelled: boolean };
}) {
  return (
    <div className="recon-summary">
      <p className="recon-summary__address">
        <OrderReference order={entry} />
        {addressLine(entry)}
      </p>
      <p className="recon-summary__detail">{summaryDetailLine(entry)}</p>
    </div>
  );
}
