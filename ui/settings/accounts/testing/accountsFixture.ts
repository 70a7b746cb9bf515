// Accounts and couriers as the settings page receives them, for the accounts tests.
import type { StoreAccount, StoreCourier } from "../accountTypes";

export function storeAccount(overrides: Partial<StoreAccount> = {}): StoreAccount {
  return {
    id: "c1",
    name: "Maria",
    email: "maria@loja.com.br",
    role: "CASHIER",
    active: true,
    ...overrides,
  };
}

export const OWNER = storeAccount({
  id: "o1",
  name: "Dona Rosa",
  email: "rosa@loja.com.br",
  role: "OWNER",
});

export function storeCourier(
  overrides: Partial<Omit<StoreCourier, "user">> & Partial<StoreCourier["user"]> = {},
): StoreCourier {
  const { name, email, emailVerifiedAt, ...record } = overrides;
  return {
    id: "m1",
    active: true,
    phone: "12999990001",
    ...record,
    user: {
      name: name ?? "João Silva",
      email: email ?? "joao@loja.com.br",
      emailVerifiedAt: emailVerifiedAt === undefined ? "2024-05-01T12:00:00Z" : emailVerifiedAt,
    },
  };
}
