import { isRecord } from "../../service/responseBody";

/** The body of GET /auth/email-verification. */
export interface EmailVerificationStatus {
  available: boolean;
  verified: boolean;
  email: string;
  maskedEmail: string;
  codePending: boolean;
  resendInSeconds: number;
  dailyLimitMessage: string | null;
}

/** The status as the service sent it, or null when the body is not one. */
export function parseEmailVerificationStatus(body: unknown): EmailVerificationStatus | null {
  if (!isRecord(body)) return null;
  const { available, verified, email, maskedEmail, codePending, resendInSeconds } = body;
  if (typeof available !== "boolean" || typeof verified !== "boolean") return null;
  const address = typeof email === "string" ? email : "";
  return {
    available,
    verified,
    email: address,
    maskedEmail: typeof maskedEmail === "string" ? maskedEmail : address,
    codePending: codePending === true,
    resendInSeconds:
      typeof resendInSeconds === "number" && Number.isFinite(resendInSeconds)
        ? Math.max(0, resendInSeconds)
        : 0,
    dailyLimitMessage:
      typeof body.dailyLimitMessage === "string" && body.dailyLimitMessage.trim() !== ""
        ? body.dailyLimitMessage
        : null,
  };
}

/** The account's e-mail still waits for its confirmation. */
export function isEmailPendingConfirmation(status: EmailVerificationStatus | null): boolean {
  return status !== null && status.available && !status.verified;
}
