import { describe, expect, it } from "vitest";
import {
  accessAfterRegistration,
  courierFormError,
  EMPTY_COURIER_FORM,
  newCourierBody,
  type CourierFormValues,
} from "./courierForm";

const FILLED: CourierFormValues = {
  name: " Ana Souza ",
  phone: " (12) 99999-0001 ",
  email: " ana@loja.com.br ",
  password: "segredo12",
};

const FIELDS_TEXT = "Preencha todos os campos. A senha deve ter no mínimo 8 caracteres.";

describe("courierFormError", () => {
  it.each<[string, Partial<CourierFormValues>, string | null]>([
    ["everything filled", {}, null],
    ["an empty form", EMPTY_COURIER_FORM, FIELDS_TEXT],
    ["a blank name", { name: "   " }, FIELDS_TEXT],
    ["a blank e-mail", { email: " " }, FIELDS_TEXT],
    ["a blank phone", { phone: "" }, FIELDS_TEXT],
    ["a 7-character password", { password: "1234567" }, FIELDS_TEXT],
    ["an 8-character password", { password: "12345678" }, null],
    ["7 accented characters", { password: "ááááááá" }, FIELDS_TEXT],
    // The field check comes first: a one-word name with a short password asks for both fields.
    ["a first name and a short password", { name: "Ana", password: "123" }, FIELDS_TEXT],
    ["a first name only", { name: "Ana" }, "Informe nome e sobrenome."],
    ["an initial for the surname", { name: "Ana S." }, "Informe nome e sobrenome."],
  ])("%s", (_case, change, expected) => {
    expect(courierFormError({ ...FILLED, ...change })).toBe(expected);
  });
});

describe("newCourierBody", () => {
  it("trims the texts and sends the password as typed", () => {
    expect(newCourierBody({ ...FILLED, password: " segredo12 " })).toEqual({
      name: "Ana Souza",
      email: "ana@loja.com.br",
      phone: "(12) 99999-0001",
      password: " segredo12 ",
    });
  });
});

describe("accessAfterRegistration", () => {
  it.each<[string, unknown, string]>([
    ["the name the service stored", { user: { name: "Ana Souza Lima" } }, "Ana Souza Lima"],
    ["the typed name when the answer has none", { id: "m9" }, "Ana Souza"],
    ["the typed name for a blank one", { user: { name: " " } }, "Ana Souza"],
    ["the typed name for an empty answer", undefined, "Ana Souza"],
  ])("takes %s", (_case, answer, name) => {
    expect(accessAfterRegistration(answer, FILLED)).toEqual({
      name,
      email: "ana@loja.com.br",
      password: "segredo12",
    });
  });
});
