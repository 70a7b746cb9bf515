import { describe, expect, it, vi } from "vitest";
import { RecordFormatError } from "../../dispatch/records/readFields";
import { fetchSettingsData, readSettingsStore, readStoreAccounts } from "./settingsData";

const STORE = {
  id: "s1",
  name: "Loja Centro",
  deliveryRanges: [
    { maxKm: "6", price: "8.00" },
    { maxKm: 3, price: 5 },
  ],
  motoboyContact: "12999999999",
  singleFeeForGroupedOrders: false,
  defaultDailyRate: "35.50",
  defaultDeliveryMinutes: 40,
  rememberCustomers: false,
};

describe("reading the store for the settings page", () => {
  it("turns numeric texts into numbers and keeps the page's own settings", () => {
    expect(readSettingsStore(STORE)).toMatchObject({
      name: "Loja Centro",
      deliveryRanges: [
        { maxKm: 6, price: 8 },
        { maxKm: 3, price: 5 },
      ],
      motoboyContact: "12999999999",
      singleFeeForGroupedOrders: false,
      defaultDailyRate: 35.5,
      defaultDeliveryMinutes: 40,
      rememberCustomers: false,
    });
  });

  it("takes the service's default when remembering customers is not sent", () => {
    const older: Record<string, unknown> = { ...STORE };
    delete older.rememberCustomers;
    expect(readSettingsStore(older).rememberCustomers).toBe(true);
  });

  it.each([
    ["a band without a price", { ...STORE, deliveryRanges: [{ maxKm: 3 }] }],
    ["no default delivery time", { ...STORE, defaultDeliveryMinutes: undefined }],
    ["not a record", []],
  ])("refuses %s", (_why, raw) => {
    expect(() => readSettingsStore(raw)).toThrow(RecordFormatError);
  });
});

describe("reading the console accounts", () => {
  it("keeps owners and cashiers, leaves other roles out", () => {
    const accounts = readStoreAccounts([
      { id: "u1", name: "Dona", email: "dona@loja.com", role: "OWNER", active: true },
      { id: "u2", name: "Caixa", email: "caixa@loja.com", role: "CASHIER", active: false },
      { id: "u3", name: "Suporte", email: "s@zumbra.app", role: "SUPER_ADMIN", active: true },
    ]);
    expect(accounts).toEqual([
      { id: "u1", name: "Dona", email: "dona@loja.com", role: "OWNER", active: true },
      { id: "u2", name: "Caixa", email: "caixa@loja.com", role: "CASHIER", active: false },
    ]);
  });

  it("refuses an account without an id", () => {
    expect(() => readStoreAccounts([{ role: "CASHIER" }])).toThrow(RecordFormatError);
  });
});

describe("loading the page's data", () => {
  it("asks for the three lists at once", async () => {
    const answers: Record<string, unknown> = {
      "/store/me": STORE,
      "/user/store": [],
      "/motoboy/store": [
        { id: "m1", active: true, phone: "12988887777", user: { name: "Zé", email: "ze@x.com" } },
      ],
    };
    const asked: string[] = [];
    const get = vi.fn((path: string) => {
      asked.push(path);
      return Promise.resolve(answers[path]);
    });
    const data = await fetchSettingsData({ get } as never);
    expect(asked).toEqual(["/store/me", "/user/store", "/motoboy/store"]);
    expect(data.couriers.map((courier) => courier.user.name)).toEqual(["Zé"]);
    expect(data.store.name).toBe("Loja Centro");
  });
});
