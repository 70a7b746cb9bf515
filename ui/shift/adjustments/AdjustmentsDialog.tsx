import { useEffect } from "react";
import { Button } from "../../frame/controls/Button";
import { supportTrail } from "../../frame/supportTrail";
import { formatMoney } from "../../orders/money/formatMoney";
import { ModalFrame } from "../../frame/dialog/ModalFrame";
import { SHIFT_DIALOG_LOOK } from "../schedule/shiftDialogLook";
import { AdjustmentForm } from "./AdjustmentForm";
import { AdjustmentRow } from "./AdjustmentRow";
import { adjustmentsTotal } from "./adjustmentTexts";
import { useAdjustments } from "./useAdjustments";
import "./adjustments.css";

export interface AdjustmentsDialogProps {
  shiftId: string;
  courier: { motoboyId: string; name: string };
  /** The courier's entry of the daily-rate map: a rate, null for none, undefined while unknown. */
  dailyRate: number | null | undefined;
  /** The shift is open, so its daily rate may still change. */
  rateEditable: boolean;
  /** The dashboard reloads the shift's data. */
  onChanged: () => void;
  onClose: () => void;
  /** Opens the daily-rate dialog in edit mode for this courier. */
  onChangeRate: () => void;
}

/** What the store owes one courier beyond fees and daily rate, with the reason for each. */
export function AdjustmentsDialog(props: AdjustmentsDialogProps) {
  const { courier, dailyRate } = props;
  const adjustments = useAdjustments({
    shiftId: props.shiftId,
    motoboyId: courier.motoboyId,
    onChanged: props.onChanged,
  });
  const { state, busy } = adjustments;
  const total = adjustmentsTotal(state.list ?? []);

  useEffect(() => {
    supportTrail.window("Ajustes");
  }, []);

  return (
    <ModalFrame
      look={SHIFT_DIALOG_LOOK}
      title={`Ajustes de ${courier.name}`}
      subtitle="Gorjetas, serviços extras e vales que alteram o relatório do turno, com o motivo."
      style={{ maxHeight: "80vh" }}
      locked={busy}
      onClose={props.onClose}
      className="shift-dialog--wide"
      footer={
        <div className="adjustments__footer">
          <p>
            Total dos ajustes{" "}
            <strong className={`adjustments__money--${total.tone}`}>{total.text}</strong>
          </p>
          <Button variant="secondary" size="small" disabled={busy} onClick={props.onClose}>
            Fechar
          </Button>
        </div>
      }
    >
      <div className="adjustments__rate">
        <div>
          <p className="shift-dialog__label">Diária</p>
          {dailyRate === undefined ? (
            <p className="shift-dialog__pulse">Carregando…</p>
          ) : (
            <p>{dailyRate === null ? "Sem diária" : formatMoney(dailyRate)}</p>
          )}
        </div>
        {props.rateEditable && dailyRate !== undefined && (
          <Button variant="secondary" size="small" disabled={busy} onClick={props.onChangeRate}>
            Alterar diária
          </Button>
        )}
      </div>
      {state.loadError !== null && (
        <p className="adjustments__error" role="alert">
          {state.loadError}
        </p>
      )}
      {state.list === null && state.loadError === null && (
        <p className="shift-dialog__muted">Carregando…</p>
      )}
      {state.list?.length === 0 && (
        <p className="shift-dialog__muted">Nenhum ajuste neste turno.</p>
      )}
      {state.list !== null && state.list.length > 0 && (
        <ul className="adjustments__list">
          {state.list.map((adjustment) => (
            <AdjustmentRow
              key={adjustment.id}
              adjustment={adjustment}
              deleting={state.deletingId === adjustment.id}
              busy={busy}
              error={state.rowErrors[adjustment.id] ?? null}
              onDelete={() => {
                adjustments.remove(adjustment);
              }}
            />
          ))}
        </ul>
      )}
      <AdjustmentForm
        valueText={state.valueText}
        noteText={state.noteText}
        adding={state.adding}
        busy={busy}
        error={state.formError}
        onValue={adjustments.typeValue}
        onNote={adjustments.typeNote}
        onAdd={adjustments.add}
      />
    </ModalFrame>
  );
}
