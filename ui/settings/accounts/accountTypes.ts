// The store's accounts as the service lists them on the settings page.
import type { Motoboy } from "../../dispatch/records/types";

export type AccountRole = "OWNER" | "CASHIER";

/** One element of GET /user/store: who signs in to this console. */
export interface StoreAccount {
  id: string;
  name: string;
  email: string;
  role: AccountRole;
  active: boolean;
}

/** One element of GET /motoboy/store: a courier, who signs in to the courier app. */
export type StoreCourier = Motoboy;
