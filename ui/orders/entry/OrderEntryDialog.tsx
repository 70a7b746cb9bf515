import { useId } from "react";
import { Button } from "../../frame/controls/Button";
import { TextInput } from "../../frame/controls/TextInput";
import { AddressCheck } from "../address/AddressCheck";
import { CustomerFields } from "./CustomerFields";
import { DeliveryFields } from "./DeliveryFields";
import { EntryField } from "./EntryField";
import type { EntryTextField } from "./entryForm";
import { ErrorLine } from "./ErrorLine";
import { PaymentSection } from "./PaymentSection";
import { useOrderEntry, type OrderEntryCallbacks } from "./useOrderEntry";
import "./orderEntry.css";

/**
 * Enters an order taken by telephone, WhatsApp or at the counter. Only its own buttons close it:
 * a stray Escape or click outside must not throw away a half-typed order.
 */
export function OrderEntryDialog(props: OrderEntryCallbacks) {
  const entry = useOrderEntry(props);
  const { form, dispatch, check } = entry;
  const titleId = useId();
  const complementId = useId();
  const referenceId = useId();
  const edit = (field: EntryTextField) => (text: string) => {
    dispatch({ type: "edit", field, text });
  };

  return (
    <div className="order-entry-scrim">
      <div
        className="order-entry"
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        aria-busy={form.submitting || undefined}
      >
        <header className="order-entry__header">
          <h2 id={titleId} className="order-entry__title">
            Lançar pedido
          </h2>
          <p className="order-entry__subtitle">Pedido por telefone, WhatsApp ou balcão</p>
        </header>
        <div className="order-entry__body">
          <AddressCheck check={check} />
          <div className="order-entry__pair">
            <EntryField htmlFor={complementId} label="Complemento">
              <TextInput
                id={complementId}
                autoComplete="off"
                placeholder="Ex.: Apto 32, bloco B"
                value={form.complement}
                onChange={(event) => {
                  edit("complement")(event.currentTarget.value);
                }}
              />
            </EntryField>
            <EntryField htmlFor={referenceId} label="Referência">
              <TextInput
                id={referenceId}
                autoComplete="off"
                placeholder="Ex.: Casa amarela, após a padaria"
                value={form.reference}
                onChange={(event) => {
                  edit("reference")(event.currentTarget.value);
                }}
              />
            </EntryField>
          </div>
          <DeliveryFields
            feeText={form.feeText}
            feeTypeable={check.feeTypeable}
            onFeeChange={edit("feeText")}
            minutesText={form.minutesText}
            defaultMinutes={entry.defaultMinutes}
            onMinutesChange={edit("minutesText")}
          />
          <hr className="order-entry__divider" />
          <CustomerFields form={form} dispatch={dispatch} check={check} />
          <hr className="order-entry__divider" />
          <PaymentSection form={form} dispatch={dispatch} />
          <label className="order-entry__drink">
            <input
              type="checkbox"
              checked={form.hasDrink}
              onChange={(event) => {
                dispatch({ type: "setDrink", on: event.currentTarget.checked });
              }}
            />
            <span>
              Tem bebida <span className="order-entry__faint">— o motoboy é avisado no app</span>
            </span>
          </label>
        </div>
        <footer className="order-entry__footer">
          <ErrorLine text={form.errorLine} />
          <div className="order-entry__actions">
            <Button
              variant="secondary"
              size="small"
              disabled={form.submitting}
              onClick={props.onClose}
            >
              Cancelar
            </Button>
            <Button variant="primary" disabled={!entry.canSubmit} onClick={entry.submit}>
              {form.submitting ? "Lançando…" : "Lançar pedido"}
            </Button>
          </div>
        </footer>
      </div>
    </div>
  );
}
