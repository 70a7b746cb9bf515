import { describe, expect, it } from "vitest";
import { addressFields, addressOption, checkedAddress, entryForm } from "./entryFixture";
import { buildManualOrderBody } from "./manualOrderBody";

const street = { streetName: "Av. Independência", streetNumber: "1250" };

describe("buildManualOrderBody: payment", () => {
  const texts = { totalText: "42,00", changeForText: "50,00" };
  it.each([
    ["CASH", { ...street, amountToCollect: 42, paymentMethod: "CASH", changeFor: 50 }],
    ["CREDIT", { ...street, amountToCollect: 42, paymentMethod: "CREDIT" }],
    ["PIX", { ...street, amountToCollect: 42, paymentMethod: "PIX" }],
    // Paid online: nothing to collect, and PAID itself never goes out.
    ["PAID", street],
  ] as const)("%s with a total and a change-for", (payment, expected) => {
    expect(buildManualOrderBody(entryForm({ payment, ...texts }), checkedAddress())).toEqual(
      expected,
    );
  });

  it.each([
    ["PAID with an empty total", { payment: "PAID" as const }, street],
    [
      "cash without change-for",
      { totalText: "42,00" },
      { ...street, amountToCollect: 42, paymentMethod: "CASH" },
    ],
    [
      "cash with a change-for that is not money",
      { totalText: "1.234,56", changeForText: "abc" },
      { ...street, amountToCollect: 1234.56, paymentMethod: "CASH" },
    ],
    [
      "amounts typed in the point form",
      { totalText: "42.5", changeForText: "R$ 100" },
      { ...street, amountToCollect: 42.5, paymentMethod: "CASH", changeFor: 100 },
    ],
  ])("%s", (_case, form, expected) => {
    expect(buildManualOrderBody(entryForm(form), checkedAddress())).toEqual(expected);
  });
});

describe("buildManualOrderBody: texts", () => {
  it("trims every text and leaves blank ones out", () => {
    const form = entryForm({
      payment: "PAID",
      complement: "  Apto 32 ",
      reference: "   ",
      customerName: " Maria ",
      customerPhone: "",
    });
    const address = checkedAddress({
      fields: addressFields({
        street: "  Rua Dr. Pedro Costa ",
        number: " 10 ",
        neighborhood: " ",
      }),
    });
    expect(buildManualOrderBody(form, address)).toEqual({
      streetName: "Rua Dr. Pedro Costa",
      streetNumber: "10",
      complement: "Apto 32",
      customerName: "Maria",
    });
  });

  it("sends the telephone and the CEP as typed, only trimmed", () => {
    const form = entryForm({ payment: "PAID", customerPhone: " +55 (12) 9.9999-0000 ramal 2 " });
    const address = checkedAddress({ fields: addressFields({ postalCode: " 12020-270 " }) });
    expect(buildManualOrderBody(form, address)).toMatchObject({
      customerPhone: "+55 (12) 9.9999-0000 ramal 2",
      postalCode: "12020-270",
    });
  });

  it("sends the drink flag only when ticked", () => {
    const paid = { payment: "PAID" as const };
    expect(buildManualOrderBody(entryForm({ ...paid, hasDrink: true }), checkedAddress())).toEqual({
      ...street,
      hasDrink: true,
    });
    expect(buildManualOrderBody(entryForm(paid), checkedAddress())).not.toHaveProperty("hasDrink");
  });
});

describe("buildManualOrderBody: location and fee", () => {
  const paid = entryForm({ payment: "PAID", feeText: "7,50" });

  it.each([
    ["the chosen option's fee in state ok", "ok", addressOption(), "7,50", true],
    [
      "a fee equal to the option's in whole cents",
      "ok",
      addressOption({ deliveryFee: 7.5 }),
      "7,5",
      true,
    ],
    ["a fee other than the option's", "ok", addressOption(), "8,00", false],
    [
      "a typed fee after no fee band matched",
      "no_fee",
      addressOption({ deliveryFee: null }),
      "7,50",
      false,
    ],
    ["a typed fee with no location", "not_found", null, "7,50", false],
    ["a typed fee while unchosen", "choose", null, "7,50", false],
    ["a typed fee while the map is unavailable", "unavailable", null, "7,50", false],
    ["a zero fee", "not_found", null, "0,00", false],
  ] as const)("%s", (_case, state, chosen, feeText, fromPreview) => {
    const body = buildManualOrderBody({ ...paid, feeText }, checkedAddress({ state, chosen }));
    expect(body.deliveryFeeFromPreview).toBe(fromPreview);
    expect(body.deliveryFee).toBeTypeOf("number");
  });

  it.each([
    ["blank", ""],
    ["not money", "sete"],
  ])("leaves both fee keys out when the fee is %s", (_case, feeText) => {
    const body = buildManualOrderBody({ ...paid, feeText }, checkedAddress());
    expect(body).not.toHaveProperty("deliveryFee");
    expect(body).not.toHaveProperty("deliveryFeeFromPreview");
  });

  it.each([
    ["a chosen option with a token", addressOption({ token: "loc-9" }), "loc-9"],
    ["a chosen option without a token", addressOption({ token: null }), undefined],
    ["no chosen option", null, undefined],
  ])("sends the location token for %s", (_case, chosen, expected) => {
    const body = buildManualOrderBody(paid, checkedAddress({ state: "ok", chosen }));
    expect(body.locationToken).toBe(expected);
  });
});

describe("buildManualOrderBody: minutes", () => {
  it.each([
    ["45", 45],
    ["45,5", 45.5],
    [" 45.5 ", 45.5],
    ["0", undefined],
    ["-10", undefined],
    ["abc", undefined],
    ["", undefined],
  ])("%j gives %s", (minutesText, expected) => {
    const body = buildManualOrderBody(
      entryForm({ payment: "PAID", minutesText }),
      checkedAddress(),
    );
    expect(body.deliveryMinutes).toBe(expected);
  });
});
