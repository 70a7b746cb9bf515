import { describe, expect, it } from "vitest";
import { ApiError } from "../../service/ApiError";
import {
  emptyResultText,
  fetchCandidates,
  resultHeading,
  searchDelay,
  searchView,
  type SearchResult,
} from "./pickerSearch";

const ready: SearchResult = {
  key: { text: "ana", retry: 0 },
  answer: { kind: "ready", candidates: [] },
};

describe("searchView", () => {
  it.each([
    { name: "no answer yet", result: null, key: { text: "ana", retry: 0 }, kind: "loading" },
    {
      name: "the answer of this text and retry",
      result: ready,
      key: { text: "ana", retry: 0 },
      kind: "ready",
    },
    {
      name: "an answer for an older text",
      result: ready,
      key: { text: "anab", retry: 0 },
      kind: "loading",
    },
    {
      name: "an answer for an older retry",
      result: ready,
      key: { text: "ana", retry: 1 },
      kind: "loading",
    },
  ])("$name → $kind", ({ result, key, kind }) => {
    expect(searchView(result, key).kind).toBe(kind);
  });
});

describe("searchDelay", () => {
  it.each([
    ["", 0],
    ["   ", 0],
    ["a", 300],
    ["(12)", 300],
  ])("%j waits %i ms", (text, delay) => {
    expect(searchDelay(text)).toBe(delay);
  });
});

describe("fetchCandidates", () => {
  it.each([
    {
      name: "a list",
      get: () => Promise.resolve([{ id: "a", name: "Ana" }]),
      answer: { kind: "ready", candidates: [expect.objectContaining({ id: "a", name: "Ana" })] },
    },
    {
      name: "a reply that is not a list",
      get: () => Promise.resolve({ motoboys: [] }),
      answer: { kind: "error", message: "Não foi possível carregar os motoboys." },
    },
    {
      name: "the service's refusal",
      get: () => Promise.reject(new ApiError("Sessão sem loja.", 403)),
      answer: { kind: "error", message: "Sessão sem loja." },
    },
    {
      name: "a failure without a message",
      get: () => Promise.reject(new ApiError("", 500)),
      answer: { kind: "error", message: "Não foi possível carregar os motoboys." },
    },
  ])("$name", async ({ get, answer }) => {
    expect(await fetchCandidates(get, "ana")).toEqual(answer);
  });
});

describe("result area texts", () => {
  it.each([
    ["", "Nenhum motoboy cadastrado. Cadastre em “Configurações”."],
    ["  ", "Nenhum motoboy cadastrado. Cadastre em “Configurações”."],
    ["zé", "Nenhum motoboy encontrado."],
  ])("nobody for %j: %s", (text, shown) => {
    expect(emptyResultText(text)).toBe(shown);
  });

  it.each([
    ["", 2, "Mais escalados nos últimos 30 dias"],
    ["", 0, null],
    ["ana", 2, null],
  ])("heading for %j with %i entries", (text, count, heading) => {
    expect(resultHeading(text, count)).toBe(heading);
  });
});
