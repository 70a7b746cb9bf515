import { useState } from "react";
import { useConfirm } from "../../../frame/confirm/ConfirmProvider";
import { api } from "../../../service/api";
import type { StoreAccount } from "../accountTypes";
import { failureText } from "../failureText";
import { ACCOUNT_CHANGE_FAILED_TEXT, accountActivationQuestion } from "./accountActivation";
import {
  cashierFormError,
  CREATE_FAILED_TEXT,
  EMPTY_CASHIER_FORM,
  newCashierBody,
  type CashierFormValues,
} from "./cashierForm";

/**
 * The owner's writes on console accounts: a new cashier, and deactivating or enabling a cashier
 * again. Both report under the cashier form, the owner's one place for account messages.
 */
export function useAccessAccounts(reload: () => void) {
  const confirm = useConfirm();
  const [values, setValues] = useState<CashierFormValues>(EMPTY_CASHIER_FORM);
  const [creating, setCreating] = useState(false);
  const [changingId, setChangingId] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);

  const edit = (field: keyof CashierFormValues) => (text: string) => {
    setValues((current) => ({ ...current, [field]: text }));
  };

  const create = async () => {
    if (creating) return;
    const refusal = cashierFormError(values);
    setError(refusal);
    if (refusal !== null) return;
    setCreating(true);
    try {
      await api.post("/user/cashier", newCashierBody(values));
      setValues(EMPTY_CASHIER_FORM);
      setCreating(false);
      reload();
    } catch (failure) {
      setError(failureText(failure, CREATE_FAILED_TEXT));
      setCreating(false);
    }
  };

  const toggleActive = async (account: StoreAccount) => {
    if (changingId !== null) return;
    if (!(await confirm(accountActivationQuestion(account)))) return;
    setChangingId(account.id);
    setError(null);
    try {
      await api.patch(`/user/${encodeURIComponent(account.id)}/active`, {
        active: !account.active,
      });
      setChangingId(null);
      reload();
    } catch (failure) {
      setError(failureText(failure, ACCOUNT_CHANGE_FAILED_TEXT));
      setChangingId(null);
    }
  };

  return { values, edit, creating, changingId, error, create, toggleActive };
}
