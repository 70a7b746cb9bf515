// What the settings page reads: the store record and its two account lists, normalised.
import { normalizeList, normalizeMotoboy, normalizeStore } from "../../dispatch/records/normalize";
import { asRecord, requiredText, textOrEmpty } from "../../dispatch/records/readFields";
import type { Store } from "../../dispatch/records/types";
import type { Api } from "../../service/apiClient";
import type { AccountRole, StoreAccount, StoreCourier } from "../accounts/accountTypes";

/** The store as this page uses it: the shared record plus the settings only this page changes. */
export interface SettingsStore extends Store {
  rememberCustomers: boolean;
}

export interface SettingsData {
  store: SettingsStore;
  users: StoreAccount[];
  couriers: StoreCourier[];
}

const MANAGED_ROLES: readonly AccountRole[] = ["OWNER", "CASHIER"];

export function readSettingsStore(raw: unknown): SettingsStore {
  const store = normalizeStore(raw);
  const remember = asRecord(raw, "os dados da loja").rememberCustomers;
  // The service has remembered customers by default since the setting exists.
  return { ...store, rememberCustomers: typeof remember === "boolean" ? remember : true };
}

/** One console account, or null for one this page does not manage (a support administrator). */
export function readStoreAccount(raw: unknown): StoreAccount | null {
  const what = "uma conta da loja";
  const record = asRecord(raw, what);
  const role = record.role;
  if (!MANAGED_ROLES.includes(role as AccountRole)) return null;
  return {
    id: requiredText(record, "id", what),
    name: textOrEmpty(record, "name"),
    email: textOrEmpty(record, "email"),
    role: role as AccountRole,
    active: record.active === true,
  };
}

export function readStoreAccounts(raw: unknown): StoreAccount[] {
  return normalizeList(raw, readStoreAccount, "a lista de contas").filter(
    (account): account is StoreAccount => account !== null,
  );
}

/** The three reads go out together; any failure fails the whole load. */
export async function fetchSettingsData(api: Api): Promise<SettingsData> {
  const [store, users, couriers] = await Promise.all([
    api.get("/store/me"),
    api.get("/user/store"),
    api.get("/motoboy/store"),
  ]);
  return {
    store: readSettingsStore(store),
    users: readStoreAccounts(users),
    couriers: normalizeList(couriers, normalizeMotoboy, "a lista de motoboys"),
  };
}
