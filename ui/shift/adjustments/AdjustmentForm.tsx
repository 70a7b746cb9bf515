import { useId } from "react";
import { Button } from "../../frame/controls/Button";
import { TextInput } from "../../frame/controls/TextInput";
import { MoneyInput } from "../../orders/money/MoneyInput";
import { noteCounter } from "./adjustmentTexts";

export interface AdjustmentFormProps {
  valueText: string;
  noteText: string;
  adding: boolean;
  busy: boolean;
  error: string | null;
  onValue: (text: string) => void;
  onNote: (text: string) => void;
  onAdd: (sign: 1 | -1) => void;
}

/** Enters one adjustment: a value, a reason, and whether it adds to or takes from the pay. */
export function AdjustmentForm(props: AdjustmentFormProps) {
  const valueId = useId();
  const noteId = useId();
  return (
    <div className="adjustment-form">
      <label className="shift-dialog__label" htmlFor={valueId}>
        Valor
      </label>
      <MoneyInput
        id={valueId}
        ariaLabel="Valor"
        value={props.valueText}
        disabled={props.adding}
        onChange={props.onValue}
      />
      <label className="shift-dialog__label" htmlFor={noteId}>
        Motivo
      </label>
      <TextInput
        id={noteId}
        autoComplete="off"
        placeholder="Ex.: gorjeta, vale, foi buscar gelo"
        value={props.noteText}
        disabled={props.adding}
        onChange={(event) => {
          props.onNote(event.currentTarget.value);
        }}
      />
      <p className="adjustment-form__counter">{noteCounter(props.noteText)}</p>
      <div className="adjustment-form__buttons">
        <Button
          variant="success"
          size="small"
          disabled={props.busy}
          onClick={() => {
            props.onAdd(1);
          }}
        >
          + Acrescentar
        </Button>
        <Button
          variant="danger"
          size="small"
          disabled={props.busy}
          onClick={() => {
            props.onAdd(-1);
          }}
        >
          {"\u2212 Descontar"}
        </Button>
      </div>
      {props.adding && <p className="shift-dialog__pulse">Lançando…</p>}
      {props.error !== null && (
        <p className="adjustments__error" role="alert">
          {props.error}
        </p>
      )}
    </div>
  );
}
