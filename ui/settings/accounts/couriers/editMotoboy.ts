// The courier edit dialog: what it checks and which changes it sends.
import type { ConfirmOptions } from "../../../frame/confirm/confirmOptions";
import type { StoreCourier } from "../accountTypes";
import { isShortPassword, SHORT_PASSWORD_TEXT } from "../password";
import { NOT_FULL_NAME_TEXT } from "./courierForm";
import { isFullName } from "./fullName";

export interface EditMotoboyValues {
  name: string;
  phone: string;
  password: string;
}

export interface EditMotoboyBody {
  name?: string;
  phone?: string;
  password?: string;
}

export const SAVE_FAILED_TEXT = "Não foi possível salvar o motoboy.";
export const ACTIVATION_FAILED_TEXT = "Não foi possível alterar o motoboy.";

export function editStartValues(courier: StoreCourier): EditMotoboyValues {
  return { name: courier.user.name, phone: courier.phone, password: "" };
}

/**
 * The first thing that stops the save, or null. A stored name from before the full-name rule
 * may be kept as it is; only a new name must be full.
 */
export function editMotoboyError(values: EditMotoboyValues, courier: StoreCourier): string | null {
  const name = values.name.trim();
  if (name === "" || values.phone.trim() === "") return "Informe o nome e o telefone.";
  if (name !== courier.user.name && !isFullName(name)) return NOT_FULL_NAME_TEXT;
  if (values.password !== "" && isShortPassword(values.password)) return SHORT_PASSWORD_TEXT;
  return null;
}

/** Only what changed; an empty body means there is nothing to send. */
export function editMotoboyBody(values: EditMotoboyValues, courier: StoreCourier): EditMotoboyBody {
  const body: EditMotoboyBody = {};
  const name = values.name.trim();
  const phone = values.phone.trim();
  if (name !== courier.user.name) body.name = name;
  if (phone !== courier.phone) body.phone = phone;
  if (values.password !== "") body.password = values.password;
  return body;
}

export function isEmptyBody(body: EditMotoboyBody): boolean {
  return Object.keys(body).length === 0;
}

export function activationLabel(courier: StoreCourier): string {
  return courier.active ? "Desativar motoboy" : "Reativar motoboy";
}

export function activationQuestion(courier: StoreCourier): ConfirmOptions {
  const verb = courier.active ? "Desativar" : "Reativar";
  return {
    title: `${verb} ${courier.user.name}?`,
    confirmLabel: verb,
    ...(courier.active ? { tone: "danger" as const } : {}),
  };
}
