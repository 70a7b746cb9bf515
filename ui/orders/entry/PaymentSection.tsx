import { useId, type Dispatch } from "react";
import { MoneyInput } from "../money/MoneyInput";
import { ChangeSummaryView } from "./ChangeSummaryView";
import { EntryField } from "./EntryField";
import type { EntryFormAction, OrderEntryForm } from "./entryForm";
import { PAYMENT_CHOICES } from "./paymentChoices";
import { changeSummary } from "./paymentFigures";

export interface PaymentSectionProps {
  form: Pick<OrderEntryForm, "payment" | "totalText" | "changeForText">;
  dispatch: Dispatch<EntryFormAction>;
}

/** "Pagamento": the four choices, the total and, for cash, the note the customer pays with. */
export function PaymentSection({ form, dispatch }: PaymentSectionProps) {
  const headingId = useId();
  const totalId = useId();
  const changeForId = useId();
  const cash = form.payment === "CASH";
  return (
    <section className="order-entry__payment" aria-labelledby={headingId}>
      <h3 id={headingId} className="order-entry__label">
        Pagamento
      </h3>
      <div className="order-entry__choices" role="group" aria-labelledby={headingId}>
        {PAYMENT_CHOICES.map(({ code, label }) => (
          <button
            key={code}
            type="button"
            className="order-entry__choice"
            aria-pressed={form.payment === code}
            onClick={() => {
              dispatch({ type: "choosePayment", choice: code });
            }}
          >
            {label}
          </button>
        ))}
      </div>
      {form.payment !== "PAID" && (
        <div className="order-entry__pair">
          <EntryField htmlFor={totalId} label="Valor total">
            <MoneyInput
              id={totalId}
              value={form.totalText}
              onChange={(text) => {
                dispatch({ type: "edit", field: "totalText", text });
              }}
              className="order-entry__money"
            />
          </EntryField>
          {cash && (
            <EntryField htmlFor={changeForId} label="Troco para">
              <MoneyInput
                id={changeForId}
                value={form.changeForText}
                onChange={(text) => {
                  dispatch({ type: "edit", field: "changeForText", text });
                }}
                className="order-entry__money"
              />
            </EntryField>
          )}
        </div>
      )}
      <ChangeSummaryView summary={changeSummary(form)} />
    </section>
  );
}
