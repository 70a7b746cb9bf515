import { describe, expect, it } from "vitest";
import { ApiError } from "../../service/ApiError";
import { openFailureOutcome } from "./openShift";

describe("opening refused", () => {
  it.each([
    [
      new ApiError("Já existe um turno aberto nesta loja. Atualize a tela para vê-lo.", 409),
      { kind: "reread" },
    ],
    [new ApiError("Sem permissão.", 403), { kind: "show", text: "Sem permissão." }],
    [new ApiError("", 500), { kind: "show", text: "Não foi possível abrir o turno." }],
  ])("%#", (error, outcome) => {
    expect(openFailureOutcome(error)).toEqual(outcome);
  });
});
