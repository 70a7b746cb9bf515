// Rules of the password reset screen that need no screen.

export const CODE_DIGITS = 6;
export const RESEND_WAIT_MS = 60_000;
export const MIN_PASSWORD_LENGTH = 8;

/** Keeps digits only, at most six, shown as "123 456" once there are more than three. */
export function groupCodeDigits(typed: string): string {
  const digits = typed.replace(/\D/g, "").slice(0, CODE_DIGITS);
  return digits.length > 3 ? `${digits.slice(0, 3)} ${digits.slice(3)}` : digits;
}

export function codeComplete(grouped: string): boolean {
  return grouped.replace(/\D/g, "").length === CODE_DIGITS;
}

/** Whole seconds left before another code may be asked for; 0 when it may. */
export function resendWaitSeconds(lastSentAt: number | null, now: number): number {
  if (lastSentAt === null) return 0;
  return Math.max(0, Math.ceil((lastSentAt + RESEND_WAIT_MS - now) / 1000));
}

/** Why the new password is refused, or an empty text. */
export function newPasswordProblem(password: string, confirmation: string): string {
  if (Array.from(password).length < MIN_PASSWORD_LENGTH) {
    return "A nova senha deve ter no mínimo 8 caracteres.";
  }
  if (password !== confirmation) return "As novas senhas não coincidem.";
  return "";
}
