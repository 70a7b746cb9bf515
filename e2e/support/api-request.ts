import type { DemoAccount } from "./service";

// Plain JSON calls to the dispatch service, as the console and the courier app make them.
// A refusal throws with the service's own message and code, so a failing step says why.

export class ServiceRefusal extends Error {
  constructor(
    readonly request: string,
    readonly status: number,
    readonly code: string | undefined,
    readonly serviceMessage: string | undefined,
  ) {
    super(
      `${request} answered ${status}${code ? ` ${code}` : ""}: ${serviceMessage ?? "(no message)"}`,
    );
    this.name = "ServiceRefusal";
  }
}

export type RequestBody = Record<string, unknown> | unknown[] | Uint8Array | undefined;

export async function apiRequest<T>(
  base: string,
  token: string,
  method: string,
  path: string,
  body?: RequestBody,
  extraHeaders: Record<string, string> = {},
): Promise<T> {
  const binary = body instanceof Uint8Array;
  const answer = await fetch(`${base}${path}`, {
    method,
    headers: {
      ...(token === "" ? {} : { Authorization: `Bearer ${token}` }),
      ...extraHeaders,
      ...(body === undefined
        ? {}
        : { "Content-Type": binary ? "application/octet-stream" : "application/json" }),
    },
    body: body === undefined ? undefined : binary ? Buffer.from(body) : JSON.stringify(body),
  });
  const text = await answer.text();
  if (!answer.ok) {
    let refusal: { message?: string; code?: string } = {};
    try {
      refusal = JSON.parse(text) as { message?: string; code?: string };
    } catch {
      refusal = { message: text.slice(0, 200) };
    }
    throw new ServiceRefusal(`${method} ${path}`, answer.status, refusal.code, refusal.message);
  }
  return (text === "" ? null : JSON.parse(text)) as T;
}

export interface SignedInAccount {
  accessToken: string;
  storeId: string;
  userId: string;
  name: string;
  role: string;
}

export async function signInAccount(base: string, account: DemoAccount): Promise<SignedInAccount> {
  const answer = await fetch(`${base}/auth/login`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ email: account.email, password: account.password }),
  });
  if (answer.status !== 200) {
    const refusal = (await answer.json().catch(() => ({}))) as { message?: string; code?: string };
    throw new ServiceRefusal(
      `sign-in of ${account.email}`,
      answer.status,
      refusal.code,
      refusal.message,
    );
  }
  const body = (await answer.json()) as {
    accessToken: string;
    storeId: string;
    role: string;
    user: { id: string; name: string };
  };
  return {
    accessToken: body.accessToken,
    storeId: body.storeId,
    userId: body.user.id,
    name: body.user.name,
    role: body.role,
  };
}
