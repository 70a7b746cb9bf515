import {
  parseEmailVerificationStatus,
  type EmailVerificationStatus,
} from "./emailVerificationStatus";

export interface EmailVerificationSource {
  /** GET /auth/email-verification. */
  read: () => Promise<unknown>;
  /** The signed-in user (the access token's subject), or null when nobody is signed in. */
  currentUser: () => string | null;
}

export interface EmailVerificationHolder {
  /** The held status of the current user, or null. */
  status: () => EmailVerificationStatus | null;
  /** The status of the current user, read from the service when none is held. */
  load: () => Promise<EmailVerificationStatus | null>;
  /** After a successful confirmation. */
  markVerified: () => void;
  subscribe: (listener: () => void) => () => void;
}

interface Held {
  user: string;
  status: EmailVerificationStatus;
}

interface Reading {
  user: string;
  done: Promise<EmailVerificationStatus | null>;
}

/**
 * One status for the signed-in user, shared by every screen. Another user signing in on the same
 * page drops it; at most one read runs at a time, and a failed read leaves no status.
 */
export function createEmailVerificationHolder(
  source: EmailVerificationSource,
): EmailVerificationHolder {
  let held: Held | null = null;
  let reading: Reading | null = null;
  const listeners = new Set<() => void>();
  const notify = () => {
    for (const listener of [...listeners]) listener();
  };

  function startReading(user: string): Reading {
    const done = source
      .read()
      .then(parseEmailVerificationStatus, () => null)
      .then((status) => {
        reading = null;
        // Another user may have signed in meanwhile; this answer is not theirs.
        if (status !== null && source.currentUser() === user) held = { user, status };
        notify();
        return source.currentUser() === user ? status : null;
      });
    return { user, done };
  }

  async function load(): Promise<EmailVerificationStatus | null> {
    const user = source.currentUser();
    if (user === null) return null;
    if (held?.user === user) return held.status;
    if (held !== null) {
      held = null;
      notify();
    }
    if (reading !== null && reading.user !== user) {
      await reading.done;
      return load();
    }
    reading ??= startReading(user);
    return reading.done;
  }

  return {
    status: () => (held !== null && held.user === source.currentUser() ? held.status : null),
    load,
    markVerified() {
      if (held === null) return;
      held = { user: held.user, status: { ...held.status, verified: true } };
      notify();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
  };
}
