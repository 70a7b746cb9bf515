import { describe, expect, it } from "vitest";
import { insertMoneyText, nextMoneyText, pastedMoneyText } from "./moneyInputRules";

/** Types keys at the end of the field one by one, as the browser would report each change. */
function typeKeys(start: string, keys: string): string {
  let value = start;
  for (const key of keys) value = nextMoneyText(value, value + key, false);
  return value;
}

describe("typing digits", () => {
  it.each([
    ["1", "0,01"],
    ["12", "0,12"],
    ["123", "1,23"],
    ["123456", "1.234,56"],
    ["1234567", "1.234,56"],
    ["1000000", "10.000,00"],
    ["10000001", "10.000,00"],
    ["0", "0,00"],
    ["a1b", "0,01"],
  ])("typing %j into an empty field shows %j", (keys, shown) => {
    expect(typeKeys("", keys)).toBe(shown);
  });
});

describe("text changes", () => {
  it.each([
    ["backspace at the end", "1,23", "1,2", false, "0,12"],
    ["backspace down to nothing", "0,01", "0,0", false, ""],
    ["backspace on thousands", "1.234,56", "1.234,5", false, "123,45"],
    ["two digits removed at once", "1.234,56", "1.234,", false, "12,34"],
    ["the field emptied", "1,23", "  ", false, ""],
    ["typing over the whole selection", "12,00", "5", true, "0,05"],
    ["no change", "1,23", "1,23", false, "1,23"],
    ["a digit typed at the start", "1,23", "91,23", false, "91,23"],
    ["an edit that leaves no money", "1,23", "1,923", false, ""],
  ])("%s: %j → %j gives %j", (_case, previous, next, replacing, expected) => {
    expect(nextMoneyText(previous, next, replacing)).toBe(expected);
  });
});

describe("inserting and pasting", () => {
  it.each([
    ["12,5 over a value", "3,00", "12,5", false, "12,50"],
    ["10000,00", "", "10000,00", false, "10.000,00"],
    ["20000,00 (too much)", "3,00", "20000,00", false, "3,00"],
    ["text that is not money", "3,00", "1,2,3", false, "3,00"],
    ["1a2b3 into an empty field", "", "1a2b3", false, "1,23"],
    ["digits after the current value", "0,01", "2", false, "0,12"],
    ["digits over the whole selection", "9,99", "2", true, "0,02"],
    ["R$ 7,50 with its sign", "", "R$ 7,50", false, "7,50"],
    ["20000,00 over the whole selection", "3,00", "20000,00", true, "3,00"],
  ])("pasting %s", (_case, value, clipboard, replacing, expected) => {
    expect(pastedMoneyText(value, clipboard, replacing)).toBe(expected);
  });

  it("keeps the value when a digit would pass R$ 10.000,00", () => {
    expect(insertMoneyText("1.234,56", "7")).toBe("1.234,56");
  });
});
