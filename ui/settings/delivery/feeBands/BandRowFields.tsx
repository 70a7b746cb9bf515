import { IconButton } from "../../../frame/controls/IconButton";
import { TextInput } from "../../../frame/controls/TextInput";
import { MoneyInput } from "../../../orders/money/MoneyInput";
import { kmFieldLabel, priceFieldLabel, type BandRow } from "./bandRows";

export interface BandRowFieldsProps {
  row: BandRow;
  position: number;
  lowerBound: string;
  disabled: boolean;
  onKm: (text: string) => void;
  onPrice: (text: string) => void;
  onRemove: () => void;
}

/** "0 km até [3] km · R$ [5,00] ✕": one band being edited. */
export function BandRowFields({
  row,
  position,
  lowerBound,
  disabled,
  onKm,
  onPrice,
  onRemove,
}: BandRowFieldsProps) {
  return (
    <li className="settings-row fee-band-row">
      <span className="fee-band-row__from">{lowerBound}</span>
      <span>até</span>
      <TextInput
        className="fee-band-row__km"
        inputMode="decimal"
        autoComplete="off"
        placeholder="3"
        aria-label={kmFieldLabel(position)}
        value={row.km}
        disabled={disabled}
        onChange={(event) => {
          onKm(event.currentTarget.value);
        }}
      />
      <span>km ·</span>
      <MoneyInput
        className="fee-band-row__price"
        ariaLabel={priceFieldLabel(row)}
        value={row.price}
        disabled={disabled}
        onChange={onPrice}
      />
      <IconButton label="Remover faixa" icon="✕" disabled={disabled} onClick={onRemove} />
    </li>
  );
}
