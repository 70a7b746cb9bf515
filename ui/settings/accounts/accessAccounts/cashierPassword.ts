// Setting a cashier's password from the owner's console.
import { isShortPassword, SHORT_PASSWORD_TEXT } from "../password";

export const PASSWORD_FAILED_TEXT = "Não foi possível alterar a senha.";

export function cashierPasswordError(password: string): string | null {
  return isShortPassword(password) ? SHORT_PASSWORD_TEXT : null;
}
