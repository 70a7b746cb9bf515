import { describe, expect, it } from "vitest";
import type { ApiResponse } from "./fetchWithTimeout";
import { interpretLoginAnswer } from "./loginAnswer";

function answer(status: number, data: unknown, headers: Record<string, string> = {}): ApiResponse {
  return { status, ok: status >= 200 && status < 300, data, headers: new Headers(headers) };
}

const owner = { accessToken: "a", refreshToken: "r", storeId: "1", role: "OWNER" };

describe("interpretLoginAnswer", () => {
  it.each([
    {
      name: "a 429",
      response: answer(429, { message: "Muitas tentativas." }, { "Retry-After": "120" }),
      outcome: { kind: "locked", seconds: 120 },
    },
    {
      name: "a 401 with a message",
      response: answer(401, { message: "Conta desativada." }),
      outcome: { kind: "failed", text: "Conta desativada." },
    },
    {
      name: "a 401 without a message",
      response: answer(401, null),
      outcome: { kind: "failed", text: "E-mail ou senha incorretos." },
    },
    {
      name: "a 500",
      response: answer(500, { message: "Erro interno." }),
      outcome: { kind: "failed", text: "Não foi possível entrar. Tente novamente." },
    },
    {
      name: "a courier",
      response: answer(200, { ...owner, role: "MOTOBOY" }),
      outcome: {
        kind: "refused",
        text: "Conta de motoboy. Entre pelo app do motoboy.",
        refreshToken: "r",
      },
    },
    {
      name: "an unknown role without a refresh token",
      response: answer(200, { accessToken: "a", role: "AUDITOR" }),
      outcome: {
        kind: "refused",
        text: "Esta conta não tem acesso ao painel da loja.",
        refreshToken: null,
      },
    },
    {
      name: "a 2xx without a body",
      response: answer(200, null),
      outcome: {
        kind: "refused",
        text: "Esta conta não tem acesso ao painel da loja.",
        refreshToken: null,
      },
    },
    {
      name: "an owner without a refresh token",
      response: answer(200, { accessToken: "a", role: "OWNER" }),
      outcome: { kind: "failed", text: "Não foi possível entrar. Tente novamente." },
    },
    {
      name: "an owner",
      response: answer(200, owner),
      outcome: { kind: "accepted", answer: owner },
    },
  ])("handles $name", ({ response, outcome }) => {
    expect(interpretLoginAnswer(response)).toEqual(outcome);
  });
});
