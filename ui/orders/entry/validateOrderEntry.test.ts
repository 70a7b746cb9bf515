import { describe, expect, it } from "vitest";
import { addressFields, entryForm } from "./entryFixture";
import { ENTRY_TEXTS } from "./entryTexts";
import { validateOrderEntry } from "./validateOrderEntry";

const cash = { payment: "CASH" as const, totalText: "42,00" };

describe("validateOrderEntry", () => {
  it.each([
    ["a complete cash order", addressFields(), cash, null],
    ["a blank street", addressFields({ street: "   " }), cash, ENTRY_TEXTS.addressRequired],
    ["a blank number", addressFields({ number: "" }), cash, ENTRY_TEXTS.addressRequired],
    // The address comes first even when everything else is wrong too.
    [
      "a blank address with a bad fee",
      addressFields({ street: "" }),
      { feeText: "abc" },
      ENTRY_TEXTS.addressRequired,
    ],
    ["no total", addressFields(), { payment: "CREDIT" as const }, ENTRY_TEXTS.totalRequired],
    ["a zero total", addressFields(), { totalText: "0,00" }, ENTRY_TEXTS.totalRequired],
    ["a total that is not money", addressFields(), { totalText: "12x" }, ENTRY_TEXTS.totalRequired],
    ["PAID with no total", addressFields(), { payment: "PAID" as const }, null],
    [
      "PAID with a change-for that is not money",
      addressFields(),
      { payment: "PAID" as const, changeForText: "abc" },
      null,
    ],
    [
      "change for equal to the total",
      addressFields(),
      { ...cash, changeForText: "42,00" },
      ENTRY_TEXTS.changeTooSmall,
    ],
    [
      "change for below the total",
      addressFields(),
      { ...cash, changeForText: "20" },
      ENTRY_TEXTS.changeTooSmall,
    ],
    ["change for above the total", addressFields(), { ...cash, changeForText: "50,00" }, null],
    [
      "a change-for that is not money",
      addressFields(),
      { ...cash, changeForText: "cinquenta" },
      ENTRY_TEXTS.changeForInvalid,
    ],
    // A change-for typed under cash is neither checked nor sent after switching to card.
    [
      "card with a leftover change-for that is too small",
      addressFields(),
      { payment: "CREDIT" as const, totalText: "42,00", changeForText: "10,00" },
      null,
    ],
    [
      "pix with a leftover change-for that is not money",
      addressFields(),
      { payment: "PIX" as const, totalText: "42,00", changeForText: "abc" },
      null,
    ],
    [
      "a fee that is not money",
      addressFields(),
      { ...cash, feeText: "7,5,0" },
      ENTRY_TEXTS.feeInvalid,
    ],
    ["a blank fee", addressFields(), { ...cash, feeText: "  " }, null],
    ["a zero fee", addressFields(), { ...cash, feeText: "0,00" }, null],
    ["minutes of letters", addressFields(), { ...cash, minutesText: "abc" }, null],
  ])("%s", (_case, address, form, expected) => {
    expect(validateOrderEntry(entryForm(form), address)).toBe(expected);
  });

  it("stops at the change before looking at the fee", () => {
    const form = entryForm({ ...cash, changeForText: "42,00", feeText: "x" });
    expect(validateOrderEntry(form, addressFields())).toBe(ENTRY_TEXTS.changeTooSmall);
  });
});
