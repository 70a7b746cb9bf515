import type { DemoAccount } from "./service";

const stores = (): DemoAccount[][] =>
  JSON.parse(process.env.ZUMBRA_E2E_ACCOUNTS ?? "[]") as DemoAccount[][];

// An account of the n-th demo store (0-based) seeded for this run. Tests that lock accounts
// out use the second store, so the first stays usable.
export function demoAccount(role: string, store = 0): DemoAccount {
  const account = stores()[store]?.find((a) => a.role === role);
  if (!account) throw new Error(`no demo account with role ${role} in store ${store}`);
  return account;
}

export const uiUrl = (): string => process.env.ZUMBRA_E2E_UI_URL ?? "";
export const apiUrl = (): string => process.env.ZUMBRA_E2E_API_URL ?? "";
export const sandboxToken = (): string => process.env.ZUMBRA_E2E_SANDBOX_TOKEN ?? "";
