import { describe, expect, it } from "vitest";
import { isOwnerRole, settingsLocks, type SettingsLocks } from "./roleLocks";

describe("what each role may change on the settings page", () => {
  const table: { control: keyof SettingsLocks; owner: boolean; cashier: boolean }[] = [
    { control: "feeBands", owner: false, cashier: true },
    { control: "courierContact", owner: false, cashier: true },
    { control: "deliveryTime", owner: false, cashier: true },
    { control: "singleFee", owner: false, cashier: true },
    { control: "rememberCustomers", owner: false, cashier: true },
    { control: "dailyRate", owner: false, cashier: false },
  ];

  it.each(table)("$control: locked for the owner $owner, for a cashier $cashier", (row) => {
    expect(settingsLocks("OWNER")[row.control]).toBe(row.owner);
    expect(settingsLocks("CASHIER")[row.control]).toBe(row.cashier);
  });

  it("covers every control in the table", () => {
    expect(Object.keys(settingsLocks("OWNER")).sort()).toEqual(
      table.map((row) => row.control).sort(),
    );
  });

  it.each([
    ["OWNER", true],
    ["CASHIER", false],
    ["SUPER_ADMIN", false],
    [null, false],
  ])("%s counts as the owner: %s", (role, owner) => {
    expect(isOwnerRole(role)).toBe(owner);
    expect(settingsLocks(role).feeBands).toBe(!owner);
  });
});
