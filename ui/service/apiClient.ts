import { ApiError } from "./ApiError";
import {
  DEFAULT_TIMEOUT_MS,
  fetchWithTimeout,
  readImageBody,
  readJsonBody,
  type ApiResponse,
  type BodyReader,
} from "./fetchWithTimeout";
import { GENERIC_FAILURE_TEXT, SESSION_EXPIRED_TEXT } from "./messages";
import { textField } from "./responseBody";
import type { SessionStore } from "./SessionStore";

export const SIGN_OUT_TIMEOUT_MS = 5_000;
export const SESSION_EXPIRED_PATH = "/login?sessao=expirada";

export interface ApiClientDependencies {
  baseUrl: string;
  store: SessionStore;
  /** Loads the document afresh at a path (leaves the router). */
  loadPage: (path: string) => void;
  /** Notes a failed request in the support trail. */
  recordFailure: (method: string, path: string, status: number) => void;
}

export interface RequestOptions {
  timeoutMs?: number;
  headers?: Record<string, string>;
}

export interface Api {
  get<T = unknown>(path: string, options?: RequestOptions): Promise<T>;
  image(path: string, options?: RequestOptions): Promise<string>;
  post<T = unknown>(path: string, body?: unknown, options?: RequestOptions): Promise<T>;
  put<T = unknown>(path: string, body?: unknown, options?: RequestOptions): Promise<T>;
  patch<T = unknown>(path: string, body?: unknown, options?: RequestOptions): Promise<T>;
  delete<T = unknown>(path: string, options?: RequestOptions): Promise<T>;
}

export interface ApiClient {
  api: Api;
  refreshAccessToken: () => Promise<string>;
  signOut: () => Promise<void>;
  clearStaleSession: () => Promise<void>;
  changePassword: (currentPassword: string, newPassword: string) => Promise<void>;
  /** Revokes a refresh token on the service; failures are ignored. */
  revokeRefreshToken: (refreshToken: string) => Promise<void>;
}

const JSON_HEADERS = { "Content-Type": "application/json" } as const;

// Renewing after a 401 on these would loop or hide a wrong password.
const PATHS_WITHOUT_RENEWAL = new Set(["/auth/login", "/auth/refresh"]);

interface OutgoingRequest {
  method: string;
  path: string;
  body?: unknown;
  reader?: BodyReader;
  options?: RequestOptions;
}

function failureFromAnswer(response: ApiResponse): ApiError {
  return new ApiError(
    textField(response.data, "message") ?? GENERIC_FAILURE_TEXT,
    response.status,
    {
      code: textField(response.data, "code"),
    },
  );
}

export function createApiClient(deps: ApiClientDependencies): ApiClient {
  const { baseUrl, store, loadPage, recordFailure } = deps;
  let renewalInFlight: Promise<string> | null = null;

  function expireSession(): never {
    store.removeAll();
    loadPage(SESSION_EXPIRED_PATH);
    throw new ApiError(SESSION_EXPIRED_TEXT, 401);
  }

  async function renewOnce(): Promise<string> {
    const refreshToken = store.read("refreshToken");
    if (refreshToken === null) expireSession();
    const response = await fetchWithTimeout(`${baseUrl}/auth/refresh`, {
      method: "POST",
      headers: JSON_HEADERS,
      body: JSON.stringify({ refreshToken }),
    });
    if (response.status === 401) expireSession();
    const token = textField(response.data, "accessToken");
    if (!response.ok || token === null) throw new ApiError(GENERIC_FAILURE_TEXT, response.status);
    // Written into the active store, which is the one holding the refresh token.
    store.write("token", token);
    return token;
  }

  /** One renewal at a time: every caller that meets a 401 meanwhile waits for the same one. */
  function refreshAccessToken(): Promise<string> {
    renewalInFlight ??= renewOnce().finally(() => {
      renewalInFlight = null;
    });
    return renewalInFlight;
  }

  function send(outgoing: OutgoingRequest, token: string | null): Promise<ApiResponse> {
    const headers = new Headers(JSON_HEADERS);
    if (token !== null) headers.set("Authorization", `Bearer ${token}`);
    // Header names are case-insensitive, so a caller's header replaces ours whatever its spelling.
    for (const [name, value] of Object.entries(outgoing.options?.headers ?? {})) {
      headers.set(name, value);
    }
    const init: RequestInit = { method: outgoing.method, headers };
    if (outgoing.body !== undefined) init.body = JSON.stringify(outgoing.body);
    return fetchWithTimeout(
      baseUrl + outgoing.path,
      init,
      outgoing.options?.timeoutMs ?? DEFAULT_TIMEOUT_MS,
      outgoing.reader ?? readJsonBody,
    );
  }

  async function request(outgoing: OutgoingRequest): Promise<unknown> {
    try {
      let response = await send(outgoing, store.read("token"));
      if (response.status === 401 && !PATHS_WITHOUT_RENEWAL.has(outgoing.path)) {
        response = await send(outgoing, await refreshAccessToken());
      }
      if (!response.ok) throw failureFromAnswer(response);
      return response.status === 204 ? undefined : response.data;
    } catch (error) {
      recordFailure(outgoing.method, outgoing.path, error instanceof ApiError ? error.status : 0);
      throw error;
    }
  }

  // Bodies are the service's JSON as sent; each caller names the shape it expects.
  function typed<T>(pending: Promise<unknown>): Promise<T> {
    return pending as Promise<T>;
  }

  const api: Api = {
    get: (path, options) => typed(request({ method: "GET", path, options })),
    image: (path, options) =>
      typed(request({ method: "GET", path, options, reader: readImageBody })),
    post: (path, body, options) => typed(request({ method: "POST", path, body, options })),
    put: (path, body, options) => typed(request({ method: "PUT", path, body, options })),
    patch: (path, body, options) => typed(request({ method: "PATCH", path, body, options })),
    delete: (path, options) => typed(request({ method: "DELETE", path, options })),
  };

  async function revokeRefreshToken(refreshToken: string): Promise<void> {
    try {
      await fetchWithTimeout(
        `${baseUrl}/auth/logout`,
        { method: "POST", headers: JSON_HEADERS, body: JSON.stringify({ refreshToken }) },
        SIGN_OUT_TIMEOUT_MS,
      );
    } catch {
      // The local session is already gone; a failed revocation changes nothing for the user.
    }
  }

  async function signOut(): Promise<void> {
    const refreshToken = store.read("refreshToken");
    store.removeAll();
    if (refreshToken !== null) await revokeRefreshToken(refreshToken);
  }

  async function clearStaleSession(): Promise<void> {
    if (store.read("refreshToken") !== null && !store.isSignedIn()) await signOut();
  }

  async function changePassword(currentPassword: string, newPassword: string): Promise<void> {
    await api.patch("/auth/password", {
      currentPassword,
      newPassword,
      refreshToken: store.read("refreshToken") ?? "",
    });
  }

  return {
    api,
    refreshAccessToken,
    signOut,
    clearStaleSession,
    changePassword,
    revokeRefreshToken,
  };
}
