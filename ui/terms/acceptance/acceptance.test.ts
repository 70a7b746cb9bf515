import { describe, expect, it, vi } from "vitest";
import { ApiError } from "../../service/ApiError";
import { readDataUseTerms, TERMS_VERSION } from "../dataUseTerms";
import {
  acceptedTerms,
  NEWER_VERSION,
  newerTerms,
  notAcceptedTerms,
} from "../testing/termsAnswers";
import { acceptOnce, resultOfAnswer } from "./acceptance";

const NOT_RECORDED = "Não foi possível registrar o aceite. Tente novamente.";
const CHANGED =
  "O termo de uso de dados em vigor mudou. Atualize o painel para ler e aceitar a versão nova.";

describe("resultOfAnswer", () => {
  it.each([
    { what: "the carried version recorded", body: acceptedTerms, result: { kind: "accepted" } },
    {
      what: "the carried version recorded while newer terms came in force",
      body: { ...newerTerms, acceptedVersion: TERMS_VERSION },
      result: { kind: "accepted" },
    },
    {
      what: "another version recorded",
      body: { ...acceptedTerms, acceptedVersion: NEWER_VERSION },
      result: { kind: "failed", message: NOT_RECORDED },
    },
    {
      what: "nothing recorded",
      body: notAcceptedTerms,
      result: { kind: "failed", message: NOT_RECORDED },
    },
    { what: "an empty answer", body: null, result: { kind: "failed", message: NOT_RECORDED } },
    {
      what: "an answer out of shape",
      body: { acceptedVersion: TERMS_VERSION },
      result: { kind: "failed", message: NOT_RECORDED },
    },
  ])("$what: $result.kind", ({ body, result }) => {
    expect(resultOfAnswer(body)).toEqual(result);
  });
});

describe("acceptOnce", () => {
  const rereadWith = (body: unknown) => vi.fn(() => Promise.resolve(readDataUseTerms(body)));

  it("accepts on an answer that records the carried version, without reading again", async () => {
    const reread = rereadWith(acceptedTerms);
    const result = await acceptOnce({ post: () => Promise.resolve(acceptedTerms), reread });
    expect(result).toEqual({ kind: "accepted" });
    expect(reread).not.toHaveBeenCalled();
  });

  it.each([
    {
      what: "a 409 and newer terms in force",
      error: new ApiError(CHANGED, 409),
      reread: rereadWith(newerTerms),
      result: { kind: "notCarried" },
    },
    {
      what: "a 409 while the carried terms are still in force",
      error: new ApiError(CHANGED, 409),
      reread: rereadWith(notAcceptedTerms),
      result: { kind: "failed", message: CHANGED },
    },
    {
      what: "a 409 whose new read fails",
      error: new ApiError(CHANGED, 409),
      reread: vi.fn(() => Promise.reject(new ApiError("Sem resposta do servidor.", 0))),
      result: { kind: "failed", message: CHANGED },
    },
    {
      what: "a 409 without a sentence whose new read is out of shape",
      error: new ApiError("", 409),
      reread: vi.fn(() => Promise.resolve().then(() => readDataUseTerms({ version: 1 }))),
      result: { kind: "failed", message: NOT_RECORDED },
    },
    {
      what: "no answer",
      error: new ApiError("Sem conexão com o servidor. Verifique a conexão com a internet.", 0),
      reread: rereadWith(newerTerms),
      result: {
        kind: "failed",
        message: "Sem conexão com o servidor. Verifique a conexão com a internet.",
      },
    },
    {
      what: "a refusal with the service's sentence",
      error: new ApiError(
        "Somente o proprietário da loja pode aceitar o termo de uso de dados.",
        403,
      ),
      reread: rereadWith(newerTerms),
      result: {
        kind: "failed",
        message: "Somente o proprietário da loja pode aceitar o termo de uso de dados.",
      },
    },
  ])("$what: $result.kind", async ({ error, reread, result }) => {
    expect(await acceptOnce({ post: () => Promise.reject(error), reread })).toEqual(result);
    // Only a conflict is worth reading the terms again for.
    expect(reread).toHaveBeenCalledTimes(error.status === 409 ? 1 : 0);
  });
});
