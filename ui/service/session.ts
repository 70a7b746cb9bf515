import { isShellMode } from "../frame/mode";
import { SessionStore, type Session, type SignInAnswer } from "./SessionStore";
import { subjectOfToken } from "./tokenSubject";

let pageSessionStore: SessionStore | null = null;

/** The page's session store; the persistent storage takes part in shell mode only. */
export function sessionStore(): SessionStore {
  pageSessionStore ??= new SessionStore(
    window.sessionStorage,
    isShellMode() ? window.localStorage : null,
  );
  return pageSessionStore;
}

export function accessToken(): string | null {
  return sessionStore().read("token");
}

export function currentRole(): string | null {
  return sessionStore().read("role");
}

export function currentStoreId(): string | null {
  return sessionStore().read("storeId");
}

export function currentSession(): Session {
  return sessionStore().snapshot();
}

/** The user id carried by the stored access token. */
// Screens ask on every render; the token changes only on sign-in and renewal.
let lastToken: string | null = null;
let lastSubject: string | null = null;

export function tokenSubject(): string | null {
  const token = accessToken();
  if (token !== lastToken) {
    lastToken = token;
    lastSubject = subjectOfToken(token);
  }
  return lastSubject;
}

export function isSignedIn(): boolean {
  return sessionStore().isSignedIn();
}

export function saveSession(answer: SignInAnswer, remember: boolean): void {
  sessionStore().save(answer, remember);
}
