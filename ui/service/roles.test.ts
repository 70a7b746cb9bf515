import { describe, expect, it } from "vitest";
import { roleLabel, roleRefusal } from "./roles";

describe("roles", () => {
  it.each([
    { role: "OWNER", refusal: null, label: "Proprietário" },
    { role: "CASHIER", refusal: null, label: "Balconista" },
    { role: "SUPER_ADMIN", refusal: null, label: "Administrador" },
    { role: "MOTOBOY", refusal: "Conta de motoboy. Entre pelo app do motoboy.", label: null },
    { role: "DRIVER", refusal: "Esta conta não tem acesso ao painel da loja.", label: null },
    { role: "owner", refusal: "Esta conta não tem acesso ao painel da loja.", label: null },
    { role: "toString", refusal: "Esta conta não tem acesso ao painel da loja.", label: null },
    { role: "", refusal: "Esta conta não tem acesso ao painel da loja.", label: null },
    { role: null, refusal: "Esta conta não tem acesso ao painel da loja.", label: null },
    { role: undefined, refusal: "Esta conta não tem acesso ao painel da loja.", label: null },
  ])("role $role: refusal $refusal, label $label", ({ role, refusal, label }) => {
    expect(roleRefusal(role)).toBe(refusal);
    expect(roleLabel(role)).toBe(label);
  });
});
