import { StatusPill } from "../../dispatch/pending/card/StatusPill";
import { formatMoney, formatSignedMoney } from "../../orders/money/formatMoney";
import { toCents } from "../../orders/money/parseMoney";
import { DeliveryRow } from "./DeliveryRow";
import { PdfButton } from "./PdfButton";
import type { PrintAvailability } from "./print/printAvailability";
import {
  countedDeliveriesText,
  dailyRateText,
  hasPartialTotal,
  missingFeeText,
  NO_VALUE_IN_TOTAL,
} from "./reportFigures";
import type { CourierReport } from "./reportRecords";

export interface CourierReportCardProps {
  courier: CourierReport;
  expanded: boolean;
  onToggle: () => void;
  printing: PrintAvailability;
  onPrint: () => void;
}

function signTone(reais: number): string {
  return toCents(reais) < 0 ? "report-tone--danger" : "report-tone--success";
}

function PayLines({ courier }: { courier: CourierReport }) {
  return (
    <dl className="report-card__lines">
      <dt>{countedDeliveriesText(courier)}</dt>
      <dd>{formatMoney(courier.deliveryTotal)}</dd>
      {courier.missingFeeCount > 0 && (
        <>
          <dt className="report-tone--warning">{missingFeeText(courier.missingFeeCount)}</dt>
          <dd className="report-tone--warning">{NO_VALUE_IN_TOTAL}</dd>
        </>
      )}
      <dt>Diária</dt>
      <dd className={courier.dailyRate === null ? "report-tone--warning" : undefined}>
        {dailyRateText(courier.dailyRate)}
      </dd>
      {courier.adjustments.length > 0 && (
        <>
          <dt>Ajustes</dt>
          <dd>{formatSignedMoney(courier.adjustmentsTotal)}</dd>
        </>
      )}
      {courier.adjustments.map((adjustment) => (
        <div key={adjustment.id} className="report-card__adjustment">
          <dt>{adjustment.note}</dt>
          <dd className={signTone(adjustment.amount)}>{formatSignedMoney(adjustment.amount)}</dd>
        </div>
      ))}
    </dl>
  );
}

/** One courier's pay; its upper part opens or closes the list of his deliveries. */
export function CourierReportCard({
  courier,
  expanded,
  onToggle,
  printing,
  onPrint,
}: CourierReportCardProps) {
  const hasDeliveries = courier.deliveries.length > 0;
  return (
    <section className="report-card" aria-label={courier.name}>
      <div
        className={
          hasDeliveries ? "report-card__top report-card__top--toggles" : "report-card__top"
        }
        onClick={hasDeliveries ? onToggle : undefined}
      >
        <div className="report-card__head">
          <h3 className="report-card__name">{courier.name}</h3>
          {courier.inTransitCount > 0 && (
            <StatusPill tone="info">{`${String(courier.inTransitCount)} em rota no fechamento`}</StatusPill>
          )}
          {hasPartialTotal(courier) && <StatusPill tone="warning">Total parcial</StatusPill>}
          <span className={`report-card__total ${signTone(courier.total)}`}>
            {formatMoney(courier.total)}
          </span>
        </div>
        <PayLines courier={courier} />
        <div className="report-card__actions">
          {hasDeliveries && (
            <button type="button" className="report-card__toggle" aria-expanded={expanded}>
              {expanded ? "▲ Ocultar entregas" : "▼ Ver entregas"}
            </button>
          )}
          <PdfButton label="Gerar PDF" availability={printing} onPrint={onPrint} />
        </div>
      </div>
      {expanded && hasDeliveries && (
        <ul className="report-card__deliveries" aria-label={`Entregas de ${courier.name}`}>
          {courier.deliveries.map((delivery, index) => (
            <DeliveryRow
              key={`${delivery.orderId}-${String(index)}`}
              deliveries={courier.deliveries}
              index={index}
            />
          ))}
        </ul>
      )}
    </section>
  );
}
