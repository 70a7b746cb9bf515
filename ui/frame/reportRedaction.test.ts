import { describe, expect, it } from "vitest";
import { redactForReport } from "./reportRedaction";

describe("redactForReport", () => {
  it.each([
    ["e-mail", "falha para joao.silva+loja@exemplo.com.br agora", "falha para [e-mail] agora"],
    ["e-mail in another script", "usuário josé@correio.com.br", "usuário [e-mail]"],
    ["CEP", "entrega em 12010-100, Taubaté", "entrega em [cep], Taubaté"],
    ["digits touching a CEP", "código 112010-1000", "código [telefone]"],
    ["phone with country and area codes", "ligar +55 (12) 98765-4321 já", "ligar [telefone] já"],
    ["plain phone", "tel 12987654321", "tel [telefone]"],
    ["order number stays", "pedido 4521 falhou", "pedido 4521 falhou"],
    [
      "all three",
      "Erro: dono@demo.zumbra.app, 12010-100, +55 12 98765-4321",
      "Erro: [e-mail], [cep], [telefone]",
    ],
  ])("%s", (_label, input, expected) => {
    expect(redactForReport(input, 500)).toBe(expected);
  });

  it("cuts after redacting and reads at most 20,000 characters", () => {
    expect(redactForReport("a@b.com " + "x".repeat(600), 500)).toHaveLength(500);
    expect(redactForReport("y".repeat(19_995) + " a@bc.com", 30_000)).toBe(
      "y".repeat(19_995) + " a@bc",
    );
  });
});
