import { describe, expect, it } from "vitest";
import {
  accountBadges,
  accountsOfferInactive,
  courierBadges,
  courierListToggleLabel,
  couriersOfferInactive,
  managesAccount,
  shownAccounts,
  shownCouriers,
} from "./accountsVisibility";
import { removeButtonState } from "./couriers/courierRemoval";
import { OWNER, storeAccount, storeCourier } from "./testing/accountsFixture";

const ACTIVE_CASHIER = storeAccount({ id: "c1" });
const INACTIVE_CASHIER = storeAccount({ id: "c2", name: "Bia", active: false });
const ACTIVE_COURIER = storeCourier({ id: "m1" });
const INACTIVE_COURIER = storeCourier({ id: "m2", active: false });

describe("the shared show-inactive toggle", () => {
  it.each([
    ["everyone active", [OWNER, ACTIVE_CASHIER], [ACTIVE_COURIER], false],
    ["an inactive cashier", [OWNER, INACTIVE_CASHIER], [ACTIVE_COURIER], true],
    ["only an inactive courier", [OWNER], [ACTIVE_COURIER, INACTIVE_COURIER], true],
  ])("the accounts card with %s: %s", (_case, users, couriers, offered) => {
    expect(accountsOfferInactive(users, couriers)).toBe(offered);
  });

  it("the courier card offers it only while its list is open and has an inactive courier", () => {
    expect(couriersOfferInactive([ACTIVE_COURIER, INACTIVE_COURIER], false)).toBe(false);
    expect(couriersOfferInactive([ACTIVE_COURIER, INACTIVE_COURIER], true)).toBe(true);
    expect(couriersOfferInactive([ACTIVE_COURIER], true)).toBe(false);
  });

  it("hides inactive entries unless asked to show them", () => {
    const users = [OWNER, INACTIVE_CASHIER, ACTIVE_CASHIER];
    expect(shownAccounts(users, false)).toEqual([OWNER, ACTIVE_CASHIER]);
    expect(shownAccounts(users, true)).toEqual(users);
    const couriers = [INACTIVE_COURIER, ACTIVE_COURIER];
    expect(shownCouriers(couriers, false)).toEqual([ACTIVE_COURIER]);
    expect(shownCouriers(couriers, true)).toEqual(couriers);
  });
});

describe("account rows", () => {
  it.each([
    ["the owner", OWNER, [{ text: "Proprietário", tone: "info" }]],
    ["an active cashier", ACTIVE_CASHIER, [{ text: "Balconista", tone: null }]],
    [
      "an inactive cashier",
      INACTIVE_CASHIER,
      [
        { text: "Inativa", tone: "muted" },
        { text: "Balconista", tone: null },
      ],
    ],
  ])("badges of %s", (_case, account, badges) => {
    expect(accountBadges(account)).toEqual(badges);
  });

  it.each([
    [OWNER, true, false],
    [ACTIVE_CASHIER, true, true],
    [INACTIVE_CASHIER, true, true],
    [ACTIVE_CASHIER, false, false],
  ])("actions on %o for an owner %s: %s", (account, isOwner, managed) => {
    expect(managesAccount(account, isOwner)).toBe(managed);
  });
});

describe("courier rows", () => {
  it.each([
    ["a confirmed e-mail", ACTIVE_COURIER, []],
    [
      "an unconfirmed e-mail",
      storeCourier({ emailVerifiedAt: null }),
      [{ text: "E-mail não confirmado", tone: "warning" }],
    ],
    [
      "an inactive courier whose e-mail is unconfirmed",
      storeCourier({ active: false, emailVerifiedAt: null }),
      [{ text: "Inativo", tone: "muted" }],
    ],
  ])("badges with %s", (_case, courier, badges) => {
    expect(courierBadges(courier)).toEqual(badges);
  });

  it("counts only active couriers on the list toggle", () => {
    expect(courierListToggleLabel([ACTIVE_COURIER, INACTIVE_COURIER])).toBe(
      "Motoboys cadastrados (1)",
    );
    expect(courierListToggleLabel([])).toBe("Motoboys cadastrados (0)");
  });

  it("a running removal disables every Remover and names itself on its own row", () => {
    expect(removeButtonState("m1", null)).toEqual({ label: "Remover", disabled: false });
    expect(removeButtonState("m1", "m1")).toEqual({ label: "Removendo…", disabled: true });
    expect(removeButtonState("m2", "m1")).toEqual({ label: "Remover", disabled: true });
  });
});
