import { useEffect, useState } from "react";
import { Button } from "../../frame/controls/Button";
import { supportTrail } from "../../frame/supportTrail";
import { MoneyInput } from "../../orders/money/MoneyInput";
import { ModalFrame } from "../../frame/dialog/ModalFrame";
import { SHIFT_DIALOG_LOOK } from "./shiftDialogLook";
import {
  prefilledRateText,
  rateRowDetail,
  readShiftDailyRates,
  type DailyRateRow,
  type ShiftDailyRate,
} from "./shiftDailyRates";
import "./schedule.css";

export interface ShiftDailyRatesDialogProps {
  /** Every row of GET /shift/{shiftId}/daily-rates, in its order. */
  rows: readonly DailyRateRow[];
  /** The close sequence is saving: nothing can be pressed. */
  busy: boolean;
  /** The close sequence's failure, shown under the rows. */
  error: string | null;
  /** Every courier's rate, read from the fields; the caller saves them and closes the dialog. */
  onConfirm: (rates: ShiftDailyRate[]) => void;
  /** Closes without saving; the shift stays open. */
  onBack: () => void;
}

/** Every courier's daily rate, confirmed before the shift closes. */
export function ShiftDailyRatesDialog({
  rows,
  busy,
  error,
  onConfirm,
  onBack,
}: ShiftDailyRatesDialogProps) {
  const [texts, setTexts] = useState(() => rows.map(prefilledRateText));
  const [refusal, setRefusal] = useState<string | null>(null);

  useEffect(() => {
    supportTrail.window("Diária dos motoboys");
  }, []);

  const confirm = () => {
    const reading = readShiftDailyRates(rows, texts);
    if (reading.kind === "refused") {
      setRefusal(reading.error);
      return;
    }
    setRefusal(null);
    onConfirm(reading.rates);
  };

  const shownError = refusal ?? error;
  return (
    <ModalFrame
      look={SHIFT_DIALOG_LOOK}
      title="Diária dos motoboys"
      subtitle="Confirme a diária de cada motoboy, com desconto para saída antecipada, se houver. Sem diária, informe 0."
      style={{ maxHeight: "80vh" }}
      locked={busy}
      onClose={onBack}
      footer={
        <>
          <Button variant="secondary" size="small" disabled={busy} onClick={onBack}>
            Voltar
          </Button>
          <Button disabled={busy} onClick={confirm}>
            {busy ? "Salvando…" : "Confirmar diárias"}
          </Button>
        </>
      }
    >
      <ul className="shift-rates">
        {rows.map((row, index) => {
          const detail = rateRowDetail(row);
          return (
            <li key={row.motoboyId} className="shift-rates__row">
              <span className="shift-rates__who">
                <span className="shift-rates__name">{row.name}</span>
                {detail !== null && <span className="shift-dialog__hint">{detail}</span>}
              </span>
              <MoneyInput
                compact
                className="shift-rates__field"
                ariaLabel={`Diária de ${row.name}`}
                value={texts[index] ?? ""}
                disabled={busy}
                onChange={(text) => {
                  setTexts((current) => current.map((old, at) => (at === index ? text : old)));
                }}
              />
            </li>
          );
        })}
      </ul>
      {shownError !== null && (
        <p className="shift-dialog__error" role="alert">
          {shownError}
        </p>
      )}
    </ModalFrame>
  );
}
