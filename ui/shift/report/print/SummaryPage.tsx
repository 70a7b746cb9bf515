import {
  countedDeliveriesText,
  dailyRateText,
  missingFeeNote,
  partialNote,
  shiftTotal,
  totalMissingFees,
} from "../reportFigures";
import type { ShiftReport } from "../reportRecords";
import { PrintAmount } from "./PrintAmount";
import { PrintHeader, type PrintHeaderProps } from "./PrintHeader";

/** The first page when every courier is printed: one line per courier and the shift's total. */
export function SummaryPage({ report, header }: { report: ShiftReport; header: PrintHeaderProps }) {
  const missing = totalMissingFees(report);
  const partial = partialNote(report);
  return (
    <section className="sp-page">
      <PrintHeader {...header} />
      <h2>Resumo da loja</h2>
      <table className="sp-table">
        <thead>
          <tr>
            <th>Motoboy</th>
            <th className="sp-num">Entregas</th>
            <th className="sp-num">Diária</th>
            <th className="sp-num">Ajustes</th>
            <th className="sp-num">Taxas</th>
            <th className="sp-num">Total</th>
          </tr>
        </thead>
        <tbody>
          {report.map((courier) => (
            <tr key={courier.motoboyId}>
              <td>{courier.name}</td>
              <td className="sp-num">{countedDeliveriesText(courier)}</td>
              <td className="sp-num">{dailyRateText(courier.dailyRate)}</td>
              <td className="sp-num">
                {courier.adjustments.length > 0 ? (
                  <PrintAmount reais={courier.adjustmentsTotal} signed />
                ) : (
                  "—"
                )}
              </td>
              <td className="sp-num">
                <PrintAmount reais={courier.deliveryTotal} />
              </td>
              <td className="sp-num sp-strong">
                <PrintAmount reais={courier.total} />
              </td>
            </tr>
          ))}
        </tbody>
        <tfoot>
          <tr className="sp-grand">
            <td colSpan={5}>Total do turno</td>
            <td className="sp-num">
              <PrintAmount reais={shiftTotal(report)} />
            </td>
          </tr>
        </tfoot>
      </table>
      {missing > 0 && <p className="sp-note">{missingFeeNote(missing)}</p>}
      {partial !== null && <p className="sp-note">{partial}</p>}
    </section>
  );
}
