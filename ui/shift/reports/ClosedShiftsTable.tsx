import type { KeyboardEvent } from "react";
import { dayAndTime } from "../../dispatch/data/timeText";
import type { ClosedShiftSummary } from "../../dispatch/records/types";
import { formatMoney } from "../../orders/money/formatMoney";
import { toCents } from "../../orders/money/parseMoney";

export interface ClosedShiftsTableProps {
  shifts: readonly ClosedShiftSummary[];
  /** The shift whose report is being read; every row waits meanwhile. */
  openingId: string | null;
  onOpen: (shift: ClosedShiftSummary) => void;
}

/** The month's closed shifts in the order received; a row opens its report. */
export function ClosedShiftsTable({ shifts, openingId, onOpen }: ClosedShiftsTableProps) {
  const waiting = openingId !== null;
  return (
    <table className="reports-table">
      <thead>
        <tr>
          <th>Abertura</th>
          <th>Fechamento</th>
          <th className="reports-table__num">Motoboys</th>
          <th className="reports-table__num">Entregas</th>
          <th className="reports-table__num">Total</th>
        </tr>
      </thead>
      <tbody>
        {shifts.map((shift) => {
          const open = () => {
            if (!waiting) onOpen(shift);
          };
          return (
            <tr
              key={shift.id}
              className="reports-table__row"
              tabIndex={waiting ? -1 : 0}
              aria-disabled={waiting || undefined}
              onClick={open}
              onKeyDown={(event: KeyboardEvent) => {
                if (event.key !== "Enter" && event.key !== " ") return;
                event.preventDefault();
                open();
              }}
            >
              <td>{dayAndTime(shift.openedAt)}</td>
              <td>{dayAndTime(shift.closedAt)}</td>
              <td className="reports-table__num">{shift.motoboyCount}</td>
              <td className="reports-table__num">{shift.deliveryCount}</td>
              <td
                className={
                  toCents(shift.total) < 0
                    ? "reports-table__num reports-table__negative"
                    : "reports-table__num"
                }
              >
                {openingId === shift.id ? "Abrindo…" : formatMoney(shift.total)}
              </td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
}
