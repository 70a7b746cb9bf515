import { describe, expect, it } from "vitest";
import { codeComplete, groupCodeDigits, newPasswordProblem, resendWaitSeconds } from "./resetCode";

describe("groupCodeDigits", () => {
  it.each([
    ["", ""],
    ["12", "12"],
    ["123", "123"],
    ["1234", "123 4"],
    ["12a3456", "123 456"],
    ["98x7654321", "987 654"],
    ["123 456", "123 456"],
  ])("%s shows %s", (typed, shown) => {
    expect(groupCodeDigits(typed)).toBe(shown);
  });

  it("is complete only with six digits", () => {
    expect(codeComplete("123 456")).toBe(true);
    expect(codeComplete("123 45")).toBe(false);
  });
});

describe("resendWaitSeconds", () => {
  it.each([
    [null, 5_000, 0],
    [0, 0, 60],
    [0, 1, 60],
    [0, 59_001, 1],
    [0, 60_000, 0],
  ])("sent %s, now %s: %s s", (sentAt, now, seconds) => {
    expect(resendWaitSeconds(sentAt, now)).toBe(seconds);
  });
});

describe("newPasswordProblem", () => {
  it.each([
    ["1234567", "1234567", "A nova senha deve ter no mínimo 8 caracteres."],
    ["12345678", "12345679", "As novas senhas não coincidem."],
    ["12345678", "12345678", ""],
  ])("%s / %s", (password, confirmation, problem) => {
    expect(newPasswordProblem(password, confirmation)).toBe(problem);
  });
});
