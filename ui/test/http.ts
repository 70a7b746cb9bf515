import { vi, type Mock } from "vitest";

/** A request as the stubbed network saw it. */
export interface SeenRequest {
  url: string;
  path: string;
  method: string;
  headers: Record<string, string>;
  body: unknown;
  signal: AbortSignal | null;
}

export type Answer = Response | Promise<Response>;
export type FetchHandler = (request: SeenRequest) => Answer;

export function jsonResponse(status: number, body?: unknown, headers?: Record<string, string>) {
  const text = body === undefined ? null : JSON.stringify(body);
  return new Response(status === 204 ? null : text, {
    status,
    headers: { "Content-Type": "application/json", ...headers },
  });
}

export function textResponse(status: number, text: string, contentType = "text/html") {
  return new Response(text, { status, headers: { "Content-Type": contentType } });
}

function seen(input: RequestInfo | URL, init: RequestInit = {}): SeenRequest {
  const url = input instanceof Request ? input.url : String(input);
  const headers: Record<string, string> = {};
  new Headers(init.headers).forEach((value, name) => {
    headers[name] = value;
  });
  const rawBody = typeof init.body === "string" ? init.body : null;
  return {
    url,
    path: new URL(url).pathname + new URL(url).search,
    method: init.method ?? "GET",
    headers,
    body: rawBody === null ? undefined : (JSON.parse(rawBody) as unknown),
    signal: init.signal ?? null,
  };
}

/** Replaces the network with a handler; every call is kept for the test to look at. */
export function stubFetch(handler: FetchHandler): Mock<typeof fetch> & { requests: SeenRequest[] } {
  const requests: SeenRequest[] = [];
  const mock = vi.fn((input: RequestInfo | URL, init?: RequestInit) => {
    const request = seen(input, init);
    requests.push(request);
    return Promise.resolve(handler(request));
  });
  vi.stubGlobal("fetch", mock);
  return Object.assign(mock, { requests });
}

/** A network that never answers until the request is aborted. */
export function silentNetwork(request: SeenRequest): Promise<Response> {
  return new Promise((_resolve, reject) => {
    request.signal?.addEventListener("abort", () => {
      reject(new DOMException("The operation was aborted.", "AbortError"));
    });
  });
}

export interface Deferred<T> {
  promise: Promise<T>;
  resolve(value: T): void;
}

export function deferred<T>(): Deferred<T> {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((done) => {
    resolve = done;
  });
  return { promise, resolve };
}

/** An access token whose payload carries the given claims (the signature is not checked). */
export function tokenWithClaims(claims: Record<string, unknown>): string {
  const encode = (value: string) =>
    btoa(value).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  return `${encode('{"alg":"HS256","typ":"JWT"}')}.${encode(JSON.stringify(claims))}.signature`;
}
