// Which accounts and couriers the cards list, and which badges and toggles they show.
import type { StoreAccount, StoreCourier } from "./accountTypes";

export type BadgeTone = "info" | "warning" | "muted" | null;

export interface Badge {
  text: string;
  tone: BadgeTone;
}

export function inactiveToggleLabel(showInactive: boolean): string {
  return showInactive ? "Ocultar inativos" : "Mostrar inativos";
}

/** The flag is shared by both lists, so an inactive courier alone offers it here too. */
export function accountsOfferInactive(
  users: readonly StoreAccount[],
  couriers: readonly StoreCourier[],
): boolean {
  return users.some((user) => !user.active) || couriers.some((courier) => !courier.active);
}

export function shownAccounts(
  users: readonly StoreAccount[],
  showInactive: boolean,
): readonly StoreAccount[] {
  return showInactive ? users : users.filter((user) => user.active);
}

export function accountBadges(account: StoreAccount): Badge[] {
  const badges: Badge[] = [];
  if (!account.active) badges.push({ text: "Inativa", tone: "muted" });
  badges.push(
    account.role === "OWNER"
      ? { text: "Proprietário", tone: "info" }
      : { text: "Balconista", tone: null },
  );
  return badges;
}

/** Only the owner manages accounts, and only cashiers' ones. */
export function managesAccount(account: StoreAccount, isOwner: boolean): boolean {
  return isOwner && account.role === "CASHIER";
}

export function courierListToggleLabel(couriers: readonly StoreCourier[]): string {
  const active = couriers.filter((courier) => courier.active).length;
  return `Motoboys cadastrados (${active})`;
}

export function couriersOfferInactive(
  couriers: readonly StoreCourier[],
  expanded: boolean,
): boolean {
  return expanded && couriers.some((courier) => !courier.active);
}

export function shownCouriers(
  couriers: readonly StoreCourier[],
  showInactive: boolean,
): readonly StoreCourier[] {
  return showInactive ? couriers : couriers.filter((courier) => courier.active);
}

export function courierBadges(courier: StoreCourier): Badge[] {
  if (!courier.active) return [{ text: "Inativo", tone: "muted" }];
  return courier.user.emailVerifiedAt === null
    ? [{ text: "E-mail não confirmado", tone: "warning" }]
    : [];
}
