import { formatMoney } from "../../../orders/money/formatMoney";
import { centsToReais } from "../../../orders/money/parseMoney";
import { deliveryLine } from "../deliveryLine";
import {
  countedDeliveriesText,
  dailyRateText,
  feeGroups,
  missingFeeText,
  NO_VALUE_IN_TOTAL,
  partialNote,
} from "../reportFigures";
import type { CourierReport } from "../reportRecords";
import { PrintAmount } from "./PrintAmount";
import { PrintHeader, type PrintHeaderProps } from "./PrintHeader";

function PayTable({ courier }: { courier: CourierReport }) {
  return (
    <table className="sp-table sp-pay">
      <tbody>
        <tr>
          <th>Diária</th>
          <td className="sp-num">{dailyRateText(courier.dailyRate)}</td>
        </tr>
        {courier.adjustments.length > 0 && (
          <tr>
            <th>Ajustes</th>
            <td className="sp-num">
              <PrintAmount reais={courier.adjustmentsTotal} signed />
            </td>
          </tr>
        )}
        {courier.adjustments.map((adjustment) => (
          <tr key={adjustment.id} className="sp-sub">
            <td>{adjustment.note}</td>
            <td className="sp-num">
              <PrintAmount reais={adjustment.amount} signed />
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

function FeeTable({ courier }: { courier: CourierReport }) {
  const groups = feeGroups(courier.deliveries);
  return (
    <table className="sp-table">
      <thead>
        <tr>
          <th>Quantidade</th>
          <th className="sp-num">Valor</th>
          <th className="sp-num">Subtotal</th>
        </tr>
      </thead>
      <tbody>
        {groups.length === 0 ? (
          <tr>
            <td colSpan={3}>Nenhuma taxa a receber.</td>
          </tr>
        ) : (
          groups.map((group) => (
            <tr key={group.feeCents}>
              <td>{`${group.count} ×`}</td>
              <td className="sp-num">{formatMoney(centsToReais(group.feeCents))}</td>
              <td className="sp-num">{`= ${formatMoney(centsToReais(group.subtotalCents))}`}</td>
            </tr>
          ))
        )}
      </tbody>
      <tfoot>
        <tr>
          <td colSpan={2}>{`Taxas · ${countedDeliveriesText(courier)}`}</td>
          <td className="sp-num">
            <PrintAmount reais={courier.deliveryTotal} />
          </td>
        </tr>
      </tfoot>
    </table>
  );
}

function DeliveryLines({ courier }: { courier: CourierReport }) {
  if (courier.deliveries.length === 0) return <p>Nenhuma entrega.</p>;
  return (
    <table className="sp-table sp-lines">
      <thead>
        <tr>
          <th>Pedido</th>
          <th className="sp-num">Taxa</th>
        </tr>
      </thead>
      <tbody>
        {courier.deliveries.map((delivery, index) => {
          const line = deliveryLine(courier.deliveries, index);
          return (
            <tr key={`${delivery.orderId}-${String(index)}`}>
              <td>
                {line.number}
                {line.tags.map((tag) => (
                  <span key={tag} className="sp-tag">
                    {tag}
                  </span>
                ))}
              </td>
              <td className="sp-num">{line.feeText}</td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
}

/** One courier's page: what makes his pay, then each delivery. */
export function CourierPage({
  courier,
  header,
}: {
  courier: CourierReport;
  header: PrintHeaderProps;
}) {
  const partial = partialNote([courier]);
  return (
    <section className="sp-page">
      <PrintHeader {...header} courierName={courier.name} />
      <PayTable courier={courier} />
      <h2>Taxas de entrega</h2>
      <FeeTable courier={courier} />
      {courier.missingFeeCount > 0 && (
        <p className="sp-note">{`${missingFeeText(courier.missingFeeCount)} · ${NO_VALUE_IN_TOTAL}`}</p>
      )}
      <table className="sp-table sp-total">
        <tbody>
          <tr className="sp-grand">
            <th>Total</th>
            <td className="sp-num">
              <PrintAmount reais={courier.total} />
            </td>
          </tr>
        </tbody>
      </table>
      {partial !== null && <p className="sp-note">{partial}</p>}
      <h2>Entregas</h2>
      <DeliveryLines courier={courier} />
    </section>
  );
}
