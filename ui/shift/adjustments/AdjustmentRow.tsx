import { Button } from "../../frame/controls/Button";
import { formatSignedMoney } from "../../orders/money/formatMoney";
import type { Adjustment } from "./adjustment";
import { amountTone, whenAndWho } from "./adjustmentTexts";

export interface AdjustmentRowProps {
  adjustment: Adjustment;
  deleting: boolean;
  busy: boolean;
  error: string | null;
  onDelete: () => void;
}

/** One adjustment: signed amount and reason, when and by whom, and its delete button. */
export function AdjustmentRow({ adjustment, deleting, busy, error, onDelete }: AdjustmentRowProps) {
  return (
    <li className="adjustment-row">
      <div className="adjustment-row__main">
        <p className="adjustment-row__what">
          <strong className={`adjustments__money--${amountTone(adjustment.amount)}`}>
            {formatSignedMoney(adjustment.amount)}
          </strong>
          {` · ${adjustment.note}`}
        </p>
        <p className="adjustment-row__when">{whenAndWho(adjustment)}</p>
        {error !== null && (
          <p className="adjustments__error" role="alert">
            {error}
          </p>
        )}
      </div>
      <Button variant="danger" size="small" disabled={busy} onClick={onDelete}>
        {deleting ? "Apagando…" : "Apagar"}
      </Button>
    </li>
  );
}
