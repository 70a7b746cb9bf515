import type { FreeMotoboy } from "../../records/types";
import { noFreeCourierText } from "./footerTexts";

export interface CourierPickerProps {
  freeCouriers: readonly FreeMotoboy[];
  ready: boolean;
  rosterSize: number;
  buildError: string | null;
  disabled: boolean;
  onChoose: (courier: FreeMotoboy) => void;
}

/** Floats above the footer: the courier who takes the selected orders out. */
export function CourierPicker(props: CourierPickerProps) {
  return (
    <div className="courier-picker" role="dialog" aria-label="Escolha o motoboy">
      <p className="courier-picker__title">Escolha o motoboy</p>
      {props.buildError !== null && (
        <p className="courier-picker__error" role="alert">
          {props.buildError}
        </p>
      )}
      {props.freeCouriers.length === 0 && (
        <p className="courier-picker__empty">{noFreeCourierText(props.ready, props.rosterSize)}</p>
      )}
      {props.freeCouriers.map((courier) => (
        <button
          key={courier.id}
          type="button"
          className="courier-picker__courier"
          disabled={props.disabled}
          onClick={() => {
            props.onChoose(courier);
          }}
        >
          <span className="courier-picker__dot" aria-hidden="true" />
          {courier.name}
        </button>
      ))}
    </div>
  );
}
