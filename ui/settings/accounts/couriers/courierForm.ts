// The registration form of a new courier.
import { isShortPassword } from "../password";
import type { CourierAccess } from "../useAccountsKeep";
import { isFullName } from "./fullName";

export interface CourierFormValues {
  name: string;
  phone: string;
  email: string;
  password: string;
}

export const EMPTY_COURIER_FORM: CourierFormValues = {
  name: "",
  phone: "",
  email: "",
  password: "",
};

export const REGISTER_FAILED_TEXT = "Não foi possível cadastrar o motoboy.";
export const NOT_FULL_NAME_TEXT = "Informe nome e sobrenome.";

/** The first thing that stops the registration, or null. */
export function courierFormError(values: CourierFormValues): string | null {
  const blank = [values.name, values.email, values.phone].some((text) => text.trim() === "");
  if (blank || isShortPassword(values.password)) {
    return "Preencha todos os campos. A senha deve ter no mínimo 8 caracteres.";
  }
  if (!isFullName(values.name)) return NOT_FULL_NAME_TEXT;
  return null;
}

export function newCourierBody(values: CourierFormValues) {
  return {
    name: values.name.trim(),
    email: values.email.trim(),
    phone: values.phone.trim(),
    password: values.password,
  };
}

function answeredName(answer: unknown): string | null {
  if (typeof answer !== "object" || answer === null) return null;
  const { user } = answer as { user?: unknown };
  if (typeof user !== "object" || user === null) return null;
  const { name } = user as { name?: unknown };
  return typeof name === "string" && name.trim() !== "" ? name : null;
}

/** The name as the service stored it when it says so; the e-mail and password as typed. */
export function accessAfterRegistration(answer: unknown, values: CourierFormValues): CourierAccess {
  return {
    name: answeredName(answer) ?? values.name.trim(),
    email: values.email.trim(),
    password: values.password,
  };
}
