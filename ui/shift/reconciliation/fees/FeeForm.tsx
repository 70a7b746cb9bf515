import { Button } from "../../../frame/controls/Button";
import { MoneyInput } from "../../../orders/money/MoneyInput";
import { useWritesOffline } from "../connection";
import { feeFormButtons } from "./feeFormRules";
import { useFeeForm } from "./useFeeForm";

export interface FeeFormProps {
  orderId: string;
  /** An order cancelled on the street: its fee cannot be waived. */
  cancelled: boolean;
  /** Correcting a fee the store set: offers "Voltar para não informada". */
  correction: boolean;
  reload: () => Promise<void>;
  onSaved?: () => void;
}

/** Informs, waives or clears one order's delivery fee. */
export function FeeForm({ orderId, cancelled, correction, reload, onSaved }: FeeFormProps) {
  const form = useFeeForm(orderId, reload, onSaved);
  const buttons = feeFormButtons({ cancelled, correction });
  const offline = useWritesOffline();
  const locked = form.sending || offline;
  return (
    <div className="recon-fee-form">
      <div className="recon-fee-form__controls">
        <MoneyInput
          compact
          className="recon-fee-form__input"
          ariaLabel="Taxa de entrega"
          value={form.text}
          onChange={form.setText}
          disabled={locked}
          onKeyDown={(event) => {
            if (event.key !== "Enter") return;
            event.preventDefault();
            form.inform();
          }}
        />
        <Button size="small" disabled={locked} onClick={form.inform}>
          Informar
        </Button>
        {buttons.waive && (
          <Button size="small" variant="secondary" disabled={locked} onClick={form.waive}>
            Isenta
          </Button>
        )}
        {buttons.reset && (
          <Button size="small" variant="outline" disabled={locked} onClick={form.reset}>
            Voltar para não informada
          </Button>
        )}
      </div>
      {form.error !== null && (
        <p className="recon-error" role="alert">
          {form.error}
        </p>
      )}
    </div>
  );
}
