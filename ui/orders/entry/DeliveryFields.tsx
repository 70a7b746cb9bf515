import { useId } from "react";
import { TextInput } from "../../frame/controls/TextInput";
import { MoneyInput } from "../money/MoneyInput";
import { EntryField } from "./EntryField";
import { minutesPlaceholder } from "./storeDefaultMinutes";

export interface DeliveryFieldsProps {
  feeText: string;
  /** The address check decides the fee except in the states where it could not. */
  feeTypeable: boolean;
  onFeeChange: (text: string) => void;
  minutesText: string;
  defaultMinutes: number;
  onMinutesChange: (text: string) => void;
}

/** "Taxa de entrega" and "Tempo para entrega". */
export function DeliveryFields(props: DeliveryFieldsProps) {
  const feeId = useId();
  const minutesId = useId();
  const locked = !props.feeTypeable;
  return (
    <>
      <EntryField
        htmlFor={feeId}
        label={
          <>
            Taxa de entrega
            {locked && <span className="order-entry__faint"> (calculada pela distância)</span>}
          </>
        }
      >
        <MoneyInput
          id={feeId}
          value={props.feeText}
          onChange={props.onFeeChange}
          readOnly={locked}
          placeholder={locked ? "—" : undefined}
          className="order-entry__money"
        />
      </EntryField>
      <EntryField
        htmlFor={minutesId}
        label="Tempo para entrega"
        hint="Se vazio, será usado o padrão da loja."
      >
        <span className="order-entry__minutes">
          <TextInput
            id={minutesId}
            inputMode="decimal"
            autoComplete="off"
            className="order-entry__minutes-field"
            placeholder={minutesPlaceholder(props.defaultMinutes)}
            value={props.minutesText}
            onChange={(event) => {
              props.onMinutesChange(event.currentTarget.value);
            }}
          />
          <span className="order-entry__unit">min</span>
        </span>
      </EntryField>
    </>
  );
}
