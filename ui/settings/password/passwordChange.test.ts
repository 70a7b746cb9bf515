import { describe, expect, it } from "vitest";
import { passwordChangeProblem } from "./passwordChange";

describe("passwordChangeProblem", () => {
  it.each([
    {
      current: "",
      next: "nova-senha",
      confirmation: "nova-senha",
      problem: "Preencha os três campos.",
    },
    { current: "atual", next: "", confirmation: "nova-senha", problem: "Preencha os três campos." },
    { current: "atual", next: "nova-senha", confirmation: "", problem: "Preencha os três campos." },
    {
      current: "atual",
      next: "1234567",
      confirmation: "1234567",
      problem: "A nova senha deve ter no mínimo 8 caracteres.",
    },
    // Seven characters, one of them outside the basic plane (two UTF-16 units): still too short.
    {
      current: "atual",
      next: "senha🔒!",
      confirmation: "senha🔒!",
      problem: "A nova senha deve ter no mínimo 8 caracteres.",
    },
    {
      current: "atual",
      next: "nova-senha",
      confirmation: "nova-senhA",
      problem: "As novas senhas não coincidem.",
    },
    { current: "atual", next: "12345678", confirmation: "12345678", problem: null },
    // Blanks are part of a password: kept as typed, never trimmed.
    { current: " ", next: "  senha  ", confirmation: "  senha  ", problem: null },
  ])("$current / $next / $confirmation → $problem", ({ current, next, confirmation, problem }) => {
    expect(passwordChangeProblem(current, next, confirmation)).toBe(problem);
  });
});
