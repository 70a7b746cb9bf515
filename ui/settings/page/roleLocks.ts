// Which of the store's settings a signed-in role may change here. The owner changes everything;
// the others see every card, with the owner's controls locked (the service refuses them too).

export interface SettingsLocks {
  feeBands: boolean;
  courierContact: boolean;
  deliveryTime: boolean;
  singleFee: boolean;
  rememberCustomers: boolean;
  /** Cashiers schedule the couriers, so they may set the rate those start with. */
  dailyRate: boolean;
}

const OWNER_LOCKS: SettingsLocks = {
  feeBands: false,
  courierContact: false,
  deliveryTime: false,
  singleFee: false,
  rememberCustomers: false,
  dailyRate: false,
};

const STAFF_LOCKS: SettingsLocks = {
  feeBands: true,
  courierContact: true,
  deliveryTime: true,
  singleFee: true,
  rememberCustomers: true,
  dailyRate: false,
};

export function isOwnerRole(role: string | null): boolean {
  return role === "OWNER";
}

export function settingsLocks(role: string | null): SettingsLocks {
  return isOwnerRole(role) ? OWNER_LOCKS : STAFF_LOCKS;
}

export const OWNER_ONLY_NOTICE =
  "Algumas configurações só podem ser alteradas pelo proprietário. Os campos bloqueados ficam visíveis, mas exigem a conta do proprietário.";
