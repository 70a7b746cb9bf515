import { roleRefusal } from "./roles";

export const SESSION_KEYS = ["token", "refreshToken", "storeId", "role"] as const;
export type SessionKey = (typeof SESSION_KEYS)[number];

/** What the UI knows about the signed-in user, as stored. */
export interface Session {
  token: string | null;
  refreshToken: string | null;
  storeId: string | null;
  role: string | null;
}

/** The answer of a sign-in, as far as the session is concerned. */
export interface SignInAnswer {
  accessToken?: unknown;
  access_token?: unknown;
  refreshToken?: unknown;
  storeId?: unknown;
  role?: unknown;
}

function storedText(value: unknown): string | null {
  if (typeof value === "string") return value;
  if (typeof value === "number" && Number.isFinite(value)) return String(value);
  return null;
}

/**
 * The session lives in the window's session storage or, when the user chose to stay connected,
 * in the persistent storage (which exists in shell mode only).
 */
export class SessionStore {
  constructor(
    private readonly windowStorage: Storage,
    private readonly persistentStorage: Storage | null,
  ) {}

  /** The store that holds a refresh token, session storage first; else the session storage. */
  private activeStorage(): Storage {
    if (this.windowStorage.getItem("refreshToken") !== null) return this.windowStorage;
    if (this.persistentStorage?.getItem("refreshToken") != null) return this.persistentStorage;
    return this.windowStorage;
  }

  read(key: SessionKey): string | null {
    return this.activeStorage().getItem(key);
  }

  write(key: SessionKey, value: string): void {
    this.activeStorage().setItem(key, value);
  }

  removeAll(): void {
    for (const key of SESSION_KEYS) {
      this.windowStorage.removeItem(key);
      this.persistentStorage?.removeItem(key);
    }
  }

  snapshot(): Session {
    return {
      token: this.read("token"),
      refreshToken: this.read("refreshToken"),
      storeId: this.read("storeId"),
      role: this.read("role"),
    };
  }

  /** Signed in: a refresh token is stored and the stored role may use the panel. */
  isSignedIn(): boolean {
    return this.read("refreshToken") !== null && roleRefusal(this.read("role")) === null;
  }

  /** Stores a sign-in answer; with remember (and a persistent storage) it outlives the window. */
  save(answer: SignInAnswer, remember: boolean): void {
    this.removeAll();
    const target = remember && this.persistentStorage ? this.persistentStorage : this.windowStorage;
    const values: Record<SessionKey, string | null> = {
      token: storedText(answer.accessToken ?? answer.access_token),
      refreshToken: storedText(answer.refreshToken),
      storeId: storedText(answer.storeId),
      role: storedText(answer.role),
    };
    for (const key of SESSION_KEYS) {
      const value = values[key];
      if (value !== null) target.setItem(key, value);
    }
  }
}
