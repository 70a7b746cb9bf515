// The page's one e-mail confirmation status, and the hook screens read it with.
import { useEffect, useSyncExternalStore } from "react";
import { api } from "../../service/api";
import { tokenSubject } from "../../service/session";
import {
  createEmailVerificationHolder,
  type EmailVerificationHolder,
} from "./emailVerificationHolder";
import type { EmailVerificationStatus } from "./emailVerificationStatus";

export const EMAIL_VERIFICATION_PATH = "/auth/email-verification";

export const emailVerification: EmailVerificationHolder = createEmailVerificationHolder({
  read: () => api.get(EMAIL_VERIFICATION_PATH),
  currentUser: tokenSubject,
});

/** Marks the held status confirmed; every screen showing it redraws. */
export function markEmailVerified(): void {
  emailVerification.markVerified();
}

/** The signed-in user's status; reading it from the service when no screen has yet. */
export function useEmailVerificationStatus(
  holder: EmailVerificationHolder = emailVerification,
): EmailVerificationStatus | null {
  const status = useSyncExternalStore(holder.subscribe, holder.status);
  useEffect(() => {
    if (status === null) void holder.load();
  }, [holder, status]);
  return status;
}
