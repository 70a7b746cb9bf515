import { useId, type Dispatch } from "react";
import { TextInput } from "../../frame/controls/TextInput";
import type { AddressCheckHandle } from "../address/addressTypes";
import { EntryField } from "./EntryField";
import type { EntryFormAction, OrderEntryForm } from "./entryForm";
import { KnownCustomerOffer } from "./KnownCustomerOffer";
import { offerFill } from "./knownCustomer";
import { useKnownCustomer } from "./useKnownCustomer";

export interface CustomerFieldsProps {
  form: Pick<OrderEntryForm, "customerName" | "customerPhone" | "complement" | "reference">;
  dispatch: Dispatch<EntryFormAction>;
  /** The address block: what it holds, and how a known address goes into it. */
  check: Pick<AddressCheckHandle, "fields" | "replaceAddress">;
}

/** "Nome do cliente" and "Telefone", and the offer of a returning customer's data. */
export function CustomerFields({ form, dispatch, check }: CustomerFieldsProps) {
  const nameId = useId();
  const phoneId = useId();
  const known = useKnownCustomer(form.customerPhone);
  const fill =
    known.customer === null
      ? null
      : offerFill(known.customer, {
          customerName: form.customerName,
          complement: form.complement,
          reference: form.reference,
          address: check.fields,
        });

  const useOffer = () => {
    if (fill === null) return;
    dispatch({ type: "fillBlanks", texts: fill.texts });
    if (fill.address !== null) check.replaceAddress(fill.address);
    known.dismiss();
  };

  return (
    <>
      <div className="order-entry__pair">
        <EntryField htmlFor={nameId} label="Nome do cliente">
          <TextInput
            id={nameId}
            autoComplete="off"
            placeholder="Ex.: Maria"
            value={form.customerName}
            onChange={(event) => {
              dispatch({ type: "edit", field: "customerName", text: event.currentTarget.value });
            }}
          />
        </EntryField>
        <EntryField htmlFor={phoneId} label="Telefone">
          <TextInput
            id={phoneId}
            type="tel"
            autoComplete="off"
            placeholder="(12) 99999-9999"
            value={form.customerPhone}
            onChange={(event) => {
              dispatch({ type: "edit", field: "customerPhone", text: event.currentTarget.value });
            }}
            onBlur={known.lookUpNow}
          />
        </EntryField>
      </div>
      {known.customer !== null && fill !== null && (
        <KnownCustomerOffer customer={known.customer} onUse={useOffer} />
      )}
    </>
  );
}
