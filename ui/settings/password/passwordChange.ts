// What the own-password form refuses before asking the service.
import { MIN_PASSWORD_LENGTH } from "../../service/resetCode";

export const PASSWORD_CHANGE_FAILURE_TEXT = "Não foi possível alterar a senha.";

/** Why the form cannot be sent, or null. Lengths count characters as the service does. */
export function passwordChangeProblem(
  currentPassword: string,
  newPassword: string,
  confirmation: string,
): string | null {
  if (currentPassword === "" || newPassword === "" || confirmation === "") {
    return "Preencha os três campos.";
  }
  if (Array.from(newPassword).length < MIN_PASSWORD_LENGTH) {
    return "A nova senha deve ter no mínimo 8 caracteres.";
  }
  if (newPassword !== confirmation) return "As novas senhas não coincidem.";
  return null;
}
