import { describe, expect, it } from "vitest";
import {
  caretInMask,
  editContact,
  editorStartDigits,
  maskContact,
  savedContactText,
  type ContactInput,
} from "./contactMask";

describe("the contact mask", () => {
  it.each([
    ["", ""],
    ["1", "(1"],
    ["12", "(12"],
    ["123", "(12) 3"],
    ["123456", "(12) 3456"],
    ["1234567", "(12) 3456-7"],
    ["1234567890", "(12) 3456-7890"],
    ["12345678901", "(12) 34567-8901"],
  ])("%s shows %s", (digits, mask) => {
    expect(maskContact(digits)).toBe(mask);
  });
});

describe("where the caret goes in a mask", () => {
  it.each([
    { mask: "(12) 34567-8901", digits: 0, caret: 1 },
    { mask: "(12) 34567-8901", digits: 2, caret: 3 },
    { mask: "(12) 34567-8901", digits: 3, caret: 6 },
    { mask: "(12) 34567-8901", digits: 7, caret: 10 },
    { mask: "(12) 34567-8901", digits: 11, caret: 15 },
    { mask: "", digits: 0, caret: 0 },
  ])("after digit $digits of $mask: $caret", ({ mask, digits, caret }) => {
    expect(caretInMask(mask, digits)).toBe(caret);
  });
});

/** What the field shows and where its caret is after one input. */
function apply(previousDigits: string, input: Partial<ContactInput> & { text: string }) {
  const edit = editContact(previousDigits, {
    caret: input.text.length,
    forwardDelete: false,
    ...input,
  });
  const mask = maskContact(edit.digits);
  return { digits: edit.digits, text: mask, caret: caretInMask(mask, edit.digitsBeforeCaret) };
}

describe("an input on the contact field", () => {
  it.each([
    {
      why: "pasting +55 12 99999-9999 drops the country code",
      before: "",
      input: { text: "+55 12 99999-9999" },
      after: { digits: "12999999999", text: "(12) 99999-9999", caret: 15 },
    },
    {
      why: "13 digits starting with 55 lose the country code without a plus",
      before: "",
      input: { text: "5512999999999" },
      after: { digits: "12999999999", text: "(12) 99999-9999", caret: 15 },
    },
    {
      why: "a landline with +55 loses the country code",
      before: "",
      input: { text: "+55 (12) 3456-7890" },
      after: { digits: "1234567890", text: "(12) 3456-7890", caret: 14 },
    },
    {
      why: "12 digits starting with 55 and no plus are cut at 11, area code 55 kept",
      before: "",
      input: { text: "551234567890" },
      after: { digits: "55123456789", text: "(55) 12345-6789", caret: 15 },
    },
    {
      why: "dropping the country code moves the caret back two digits",
      before: "",
      input: { text: "+55 12 99999-9999", caret: 5 },
      after: { digits: "12999999999", text: "(12) 99999-9999", caret: 2 },
    },
    {
      why: "Backspace on the '-' removes the digit before it",
      before: "12345678901",
      input: { text: "(12) 345678901", caret: 10 },
      after: { digits: "1234568901", text: "(12) 3456-8901", caret: 9 },
    },
    {
      why: "Delete on the '-' removes the digit after it",
      before: "12345678901",
      input: { text: "(12) 345678901", caret: 10, forwardDelete: true },
      after: { digits: "1234567901", text: "(12) 3456-7901", caret: 11 },
    },
    {
      why: "Backspace on the space after ')' removes the area code's last digit",
      before: "123",
      input: { text: "(12)3", caret: 4 },
      after: { digits: "13", text: "(13", caret: 2 },
    },
    {
      why: "Backspace on the '(' with no digit before it changes nothing",
      before: "12",
      input: { text: "12", caret: 0 },
      after: { digits: "12", text: "(12", caret: 1 },
    },
    {
      why: "a digit typed in the middle keeps the caret after it",
      before: "1234567890",
      input: { text: "(12) 03456-7890", caret: 6 },
      after: { digits: "12034567890", text: "(12) 03456-7890", caret: 6 },
    },
    {
      why: "a twelfth digit is not taken",
      before: "12345678901",
      input: { text: "(12) 34567-89012" },
      after: { digits: "12345678901", text: "(12) 34567-8901", caret: 15 },
    },
    {
      why: "letters are not taken",
      before: "12",
      input: { text: "(12a" },
      after: { digits: "12", text: "(12", caret: 3 },
    },
    {
      why: "a deleted digit is simply gone",
      before: "1234",
      input: { text: "(12) 4", caret: 5 },
      after: { digits: "124", text: "(12) 4", caret: 3 },
    },
  ])("$why", ({ before, input, after }) => {
    expect(apply(before, input)).toEqual(after);
  });
});

describe("the saved contact", () => {
  it.each([
    { saved: "12999999999", shown: "(12) 99999-9999", start: "12999999999" },
    { saved: "1234567890", shown: "(12) 3456-7890", start: "1234567890" },
    { saved: "(12) 3456-7890", shown: "(12) 3456-7890", start: "1234567890" },
    { saved: "ramal 12", shown: "ramal 12", start: "" },
    { saved: "  ", shown: null, start: "" },
    { saved: null, shown: null, start: "" },
  ])("$saved shows $shown and the editor starts from '$start'", ({ saved, shown, start }) => {
    expect(savedContactText(saved)).toBe(shown);
    expect(editorStartDigits(saved)).toBe(start);
  });
});
