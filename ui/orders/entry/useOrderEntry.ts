import { useEffect, useMemo, useReducer, useRef, type Dispatch } from "react";
import { supportTrail } from "../../frame/supportTrail";
import { api } from "../../service/api";
import type { AddressCheckHandle, AddressHost } from "../address/addressTypes";
import { useAddressCheck } from "../address/useAddressCheck";
import {
  EMPTY_ENTRY_FORM,
  entryFormReducer,
  type EntryFormAction,
  type OrderEntryForm,
} from "./entryForm";
import { buildManualOrderBody } from "./manualOrderBody";
import { submitFailure } from "./submitFailure";
import { useStoreDefaultMinutes } from "./useStoreDefaultMinutes";
import { validateOrderEntry } from "./validateOrderEntry";

export interface OrderEntryCallbacks {
  onClose: () => void;
  /** The dashboard reloads the shift's orders. */
  onCreated: () => void;
}

export interface OrderEntry {
  form: OrderEntryForm;
  dispatch: Dispatch<EntryFormAction>;
  check: AddressCheckHandle;
  defaultMinutes: number;
  /** False while sending and while the address is being checked. */
  canSubmit: boolean;
  submit: () => void;
}

/** The dialog's state: its fields, the address block, the store default and the one request. */
export function useOrderEntry({ onClose, onCreated }: OrderEntryCallbacks): OrderEntry {
  const [form, dispatch] = useReducer(entryFormReducer, EMPTY_ENTRY_FORM);
  const host = useMemo<AddressHost>(
    () => ({
      setFeeText: (text) => {
        dispatch({ type: "edit", field: "feeText", text });
      },
      setErrorLine: (text) => {
        dispatch({ type: "setErrorLine", text });
      },
    }),
    [],
  );
  const check = useAddressCheck(host);
  const defaultMinutes = useStoreDefaultMinutes();
  // A second press in the same tick must not send the order twice.
  const sending = useRef(false);

  useEffect(() => {
    supportTrail.window("Lançar pedido");
  }, []);

  const canSubmit = !form.submitting && check.state !== "checking";

  const submit = () => {
    supportTrail.tap("Lançar pedido");
    if (!canSubmit || sending.current) return;
    const problem = validateOrderEntry(form, check.fields);
    if (problem !== null) {
      dispatch({ type: "setErrorLine", text: problem });
      return;
    }
    const body = buildManualOrderBody(form, check);
    sending.current = true;
    dispatch({ type: "submitStarted" });
    api.post("/order/manual", body).then(
      () => {
        sending.current = false;
        onCreated();
        onClose();
      },
      (error: unknown) => {
        sending.current = false;
        const failure = submitFailure(error);
        dispatch({ type: "submitFailed", errorLine: failure.errorLine });
        if (failure.reloadPending) onCreated();
      },
    );
  };

  return { form, dispatch, check, defaultMinutes, canSubmit, submit };
}
