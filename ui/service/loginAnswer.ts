import type { ApiResponse } from "./fetchWithTimeout";
import { isRecord, textField } from "./responseBody";
import { roleRefusal } from "./roles";
import type { SignInAnswer } from "./SessionStore";
import { lockoutSeconds } from "./lockout";

export const WRONG_CREDENTIALS_TEXT = "E-mail ou senha incorretos.";
export const SIGN_IN_FAILED_TEXT = "Não foi possível entrar. Tente novamente.";

export type LoginOutcome =
  | { kind: "locked"; seconds: number }
  | { kind: "failed"; text: string }
  | { kind: "refused"; text: string; refreshToken: string | null }
  | { kind: "accepted"; answer: SignInAnswer };

/** What the sign-in screen does with the service's answer to POST /auth/login. */
export function interpretLoginAnswer(response: ApiResponse): LoginOutcome {
  if (response.status === 429) return { kind: "locked", seconds: lockoutSeconds(response.headers) };
  if (response.status === 401) {
    return { kind: "failed", text: textField(response.data, "message") ?? WRONG_CREDENTIALS_TEXT };
  }
  if (!response.ok) return { kind: "failed", text: SIGN_IN_FAILED_TEXT };

  const answer: SignInAnswer = isRecord(response.data) ? response.data : {};
  const refreshToken = textField(answer, "refreshToken");
  const role = typeof answer.role === "string" ? answer.role : null;
  const refusal = roleRefusal(role);
  if (refusal !== null) return { kind: "refused", text: refusal, refreshToken };
  // Without a refresh token the session could never count as signed in.
  if (refreshToken === null) return { kind: "failed", text: SIGN_IN_FAILED_TEXT };
  return { kind: "accepted", answer };
}
