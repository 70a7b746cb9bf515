// The owner's form for a new cashier account.
import { isShortPassword } from "../password";

export interface CashierFormValues {
  name: string;
  email: string;
  password: string;
}

export const EMPTY_CASHIER_FORM: CashierFormValues = { name: "", email: "", password: "" };

export const CREATE_FAILED_TEXT = "Não foi possível criar a conta.";

export function cashierFormError(values: CashierFormValues): string | null {
  if (values.name.trim() === "" || values.email.trim() === "" || isShortPassword(values.password)) {
    return "Informe o nome, o e-mail e uma senha com no mínimo 8 caracteres.";
  }
  return null;
}

export function newCashierBody(values: CashierFormValues) {
  return { name: values.name.trim(), email: values.email.trim(), password: values.password };
}
