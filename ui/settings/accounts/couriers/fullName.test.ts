import { describe, expect, it } from "vitest";
import { isFullName } from "./fullName";

describe("isFullName", () => {
  it.each([
    ["Ana Souza", true],
    ["  Ana   Souza  ", true],
    ["Ana\tSouza", true],
    ["Ana\u00a0Souza", true],
    ["Ana", false],
    ["", false],
    ["   ", false],
    ["Ana S.", false],
    ["Ana S", false],
    ["Ana e Bia", true],
    ["Ana E Bia", true],
    ["Ana e", false],
    ["E Ana", false],
    ["Ana e B", false],
    ["José Conceição", true],
    ["Zé Ávila", true],
    // "Zé" typed with a combining accent reads as the same two letters once composed.
    ["Ze\u0301 Ávila", true],
    ["Ana 12", false],
    ["Ana S2", false],
    ["Ana Souza2", true],
    ["Ana --", false],
    ["D'Ávila Souza", true],
    ["Ana Maria de Souza", true],
    ["Ana de S.", false],
    ["Μαρία Παπαδοπούλου", true],
  ])("%j → %s", (name, full) => {
    expect(isFullName(name)).toBe(full);
  });
});
