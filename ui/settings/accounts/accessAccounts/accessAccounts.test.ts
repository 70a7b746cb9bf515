import { describe, expect, it } from "vitest";
import { storeAccount } from "../testing/accountsFixture";
import { accountActivationQuestion } from "./accountActivation";
import { cashierFormError, newCashierBody, type CashierFormValues } from "./cashierForm";
import { cashierPasswordError } from "./cashierPassword";

const FILLED: CashierFormValues = {
  name: " Maria ",
  email: " maria@loja.com.br ",
  password: "12345678",
};
const FIELDS_TEXT = "Informe o nome, o e-mail e uma senha com no mínimo 8 caracteres.";

describe("cashierFormError", () => {
  it.each<[string, Partial<CashierFormValues>, string | null]>([
    ["everything filled (a single name is enough)", {}, null],
    ["a blank name", { name: " " }, FIELDS_TEXT],
    ["a blank e-mail", { email: "" }, FIELDS_TEXT],
    ["a 7-character password", { password: "1234567" }, FIELDS_TEXT],
  ])("%s", (_case, change, expected) => {
    expect(cashierFormError({ ...FILLED, ...change })).toBe(expected);
  });

  it("sends the name and e-mail trimmed, the password as typed", () => {
    expect(newCashierBody({ ...FILLED, password: " 12345678" })).toEqual({
      name: "Maria",
      email: "maria@loja.com.br",
      password: " 12345678",
    });
  });
});

describe("cashierPasswordError", () => {
  it.each([
    ["", "A senha deve ter no mínimo 8 caracteres."],
    ["1234567", "A senha deve ter no mínimo 8 caracteres."],
    ["12345678", null],
  ])("%j → %s", (password, expected) => {
    expect(cashierPasswordError(password)).toBe(expected);
  });
});

describe("accountActivationQuestion", () => {
  it.each([
    [true, { title: "Desativar a conta de Maria?", confirmLabel: "Desativar", tone: "danger" }],
    [false, { title: "Reativar a conta de Maria?", confirmLabel: "Reativar" }],
  ])("active %s", (active, question) => {
    expect(accountActivationQuestion(storeAccount({ active }))).toEqual(question);
  });
});
