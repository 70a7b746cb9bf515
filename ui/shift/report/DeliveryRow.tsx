import { StatusPill } from "../../dispatch/pending/card/StatusPill";
import { addressLine } from "../../dispatch/records/orderText";
import {
  CANCELLED_TEXT,
  deliveryNumber,
  IN_TRANSIT_TAG,
  MISSING_FEE_TEXT,
  screenFee,
  SET_BY_STORE_TAG,
  showsSetByStore,
} from "./deliveryLine";
import { ProofPhotoButton } from "./ProofPhotoButton";
import type { ReportDelivery } from "./reportRecords";

function FeeCell({ deliveries, index }: { deliveries: readonly ReportDelivery[]; index: number }) {
  const fee = screenFee(deliveries, index);
  if (fee.kind === "missing") return <StatusPill tone="warning">{MISSING_FEE_TEXT}</StatusPill>;
  if (fee.kind === "waived") return <span className="report-tone--info">{fee.text}</span>;
  return <span>{fee.text}</span>;
}

/** One delivery of an opened courier card. */
export function DeliveryRow({
  deliveries,
  index,
}: {
  deliveries: readonly ReportDelivery[];
  index: number;
}) {
  const delivery = deliveries[index];
  if (delivery === undefined) return null;
  const withPhoto = delivery.hasDeliveryPhoto || delivery.deliveryPhotoAt !== null;
  return (
    <li className="report-delivery">
      <div className="report-delivery__main">
        <p className="report-delivery__line">
          <span className="report-delivery__number">{deliveryNumber(delivery)}</span>{" "}
          {addressLine(delivery)}
        </p>
        <div className="report-delivery__details">
          <span>{delivery.neighborhood}</span>
          {withPhoto && (
            <ProofPhotoButton orderId={delivery.orderId} displayId={delivery.displayId} />
          )}
          {delivery.inTransit && <StatusPill tone="info">{IN_TRANSIT_TAG}</StatusPill>}
          {showsSetByStore(delivery) && <StatusPill tone="neutral">{SET_BY_STORE_TAG}</StatusPill>}
          {delivery.cancelled && <StatusPill tone="danger">{CANCELLED_TEXT}</StatusPill>}
        </div>
      </div>
      <div className="report-delivery__fee">
        <FeeCell deliveries={deliveries} index={index} />
      </div>
    </li>
  );
}
