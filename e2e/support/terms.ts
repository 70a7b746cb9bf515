import type { DemoAccount } from "./service";

// The data-use terms the console carries. The owner of a store meets the terms screen after
// signing in until the store accepts this version, so tests that expect the console accept it
// first, through the service, as the owner.
export const TERMS_VERSION = "2026-10-27";

async function postJson(url: string, body: unknown, accessToken?: string): Promise<Response> {
  return fetch(url, {
    method: "POST",
    headers: {
      "Content-Type": "application/json",
      ...(accessToken === undefined ? {} : { Authorization: `Bearer ${accessToken}` }),
    },
    body: JSON.stringify(body),
  });
}

async function failure(what: string, answer: Response): Promise<Error> {
  return new Error(`${what} answered ${answer.status}: ${(await answer.text()).slice(0, 200)}`);
}

/** Signs in as the owner, accepts the terms for the store, and revokes that sign-in again. */
export async function acceptTerms(apiUrl: string, ownerAccount: DemoAccount): Promise<void> {
  const login = await postJson(`${apiUrl}/auth/login`, {
    email: ownerAccount.email,
    password: ownerAccount.password,
  });
  if (login.status !== 200) throw await failure(`sign-in of ${ownerAccount.email}`, login);
  const { accessToken, refreshToken } = (await login.json()) as {
    accessToken: string;
    refreshToken: string;
  };
  const accepted = await postJson(
    `${apiUrl}/store/terms/accept`,
    { version: TERMS_VERSION },
    accessToken,
  );
  // The sign-in ends whatever the acceptance said; its own failure is reported first.
  const logout = await postJson(`${apiUrl}/auth/logout`, { refreshToken });
  if (accepted.status !== 200) throw await failure("POST /store/terms/accept", accepted);
  if (logout.status >= 300) throw await failure("POST /auth/logout", logout);
}

/** The store's owner among the accounts seed-demo printed. */
export function ownerOf(accounts: DemoAccount[]): DemoAccount {
  const owner = accounts.find((account) => account.role === "OWNER");
  if (!owner) throw new Error("no owner seeded");
  return owner;
}
