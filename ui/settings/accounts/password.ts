// The password rule the service applies to every account it creates or changes.

export const MIN_PASSWORD_CHARS = 8;

export const SHORT_PASSWORD_TEXT = "A senha deve ter no mínimo 8 caracteres.";

/** Counted in code points, as the service counts them (not in UTF-16 units). */
export function isShortPassword(password: string): boolean {
  return Array.from(password).length < MIN_PASSWORD_CHARS;
}
