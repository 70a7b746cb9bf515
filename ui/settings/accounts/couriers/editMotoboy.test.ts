import { describe, expect, it } from "vitest";
import { storeCourier } from "../testing/accountsFixture";
import {
  activationLabel,
  activationQuestion,
  editMotoboyBody,
  editMotoboyError,
  editStartValues,
  isEmptyBody,
  type EditMotoboyValues,
} from "./editMotoboy";

const COURIER = storeCourier({ name: "João Silva", phone: "12999990001" });
const START = editStartValues(COURIER);

describe("editStartValues", () => {
  it("starts from the courier's name and phone with no password", () => {
    expect(START).toEqual({ name: "João Silva", phone: "12999990001", password: "" });
  });
});

describe("editMotoboyError", () => {
  it.each<[string, Partial<EditMotoboyValues>, string | null]>([
    ["nothing changed", {}, null],
    ["a blank name", { name: "  " }, "Informe o nome e o telefone."],
    ["a blank phone", { phone: "" }, "Informe o nome e o telefone."],
    ["a new one-word name", { name: "João" }, "Informe nome e sobrenome."],
    ["a new full name", { name: "João Pedro Silva" }, null],
    ["a short new password", { password: "1234567" }, "A senha deve ter no mínimo 8 caracteres."],
    ["a new password of 8", { password: "12345678" }, null],
  ])("%s", (_case, change, expected) => {
    expect(editMotoboyError({ ...START, ...change }, COURIER)).toBe(expected);
  });

  it("keeps a stored name from before the full-name rule when it is left as it is", () => {
    const old = storeCourier({ name: "Zeca" });
    expect(editMotoboyError({ ...editStartValues(old), phone: "12988887777" }, old)).toBeNull();
    expect(editMotoboyError({ ...editStartValues(old), name: " Zeca " }, old)).toBeNull();
    expect(editMotoboyError({ ...editStartValues(old), name: "Zé" }, old)).toBe(
      "Informe nome e sobrenome.",
    );
  });
});

describe("editMotoboyBody", () => {
  it.each<[string, Partial<EditMotoboyValues>, object]>([
    ["nothing changed", {}, {}],
    ["only spaces around the name", { name: " João Silva " }, {}],
    ["only the phone", { phone: " 12988887777 " }, { phone: "12988887777" }],
    ["only the name", { name: "João Pedro Silva " }, { name: "João Pedro Silva" }],
    ["only a password", { password: "nova-senha" }, { password: "nova-senha" }],
    [
      "everything",
      { name: "João Pedro", phone: "12988887777", password: "nova-senha" },
      { name: "João Pedro", phone: "12988887777", password: "nova-senha" },
    ],
  ])("%s", (_case, change, body) => {
    expect(editMotoboyBody({ ...START, ...change }, COURIER)).toEqual(body);
  });

  it("an unchanged form has nothing to send", () => {
    expect(isEmptyBody(editMotoboyBody(START, COURIER))).toBe(true);
    expect(isEmptyBody(editMotoboyBody({ ...START, phone: "12988887777" }, COURIER))).toBe(false);
  });
});

describe("activation", () => {
  it("asks to deactivate an active courier in the danger tone", () => {
    expect(activationLabel(COURIER)).toBe("Desativar motoboy");
    expect(activationQuestion(COURIER)).toEqual({
      title: "Desativar João Silva?",
      confirmLabel: "Desativar",
      tone: "danger",
    });
  });

  it("asks to enable an inactive courier again in the ordinary tone", () => {
    const inactive = storeCourier({ active: false, name: "Ana Souza" });
    expect(activationLabel(inactive)).toBe("Reativar motoboy");
    expect(activationQuestion(inactive)).toEqual({
      title: "Reativar Ana Souza?",
      confirmLabel: "Reativar",
    });
  });
});
