import { describe, expect, it } from "vitest";
import { ApiError } from "../../service/ApiError";
import { ENTRY_TEXTS } from "./entryTexts";
import { submitFailure } from "./submitFailure";

describe("submitFailure", () => {
  it.each([
    [
      "no answer: may have been stored, so the pending list reloads",
      new ApiError("Sem resposta do servidor.", 0, { timedOut: true }),
      { errorLine: ENTRY_TEXTS.noAnswer, reloadPending: true },
    ],
    [
      "the service's message",
      new ApiError("Nenhum turno aberto.", 409),
      { errorLine: "Nenhum turno aberto.", reloadPending: false },
    ],
    ["no message", new ApiError("", 500), { errorLine: ENTRY_TEXTS.failed, reloadPending: false }],
    [
      "a failure that is not a service error",
      "boom",
      { errorLine: ENTRY_TEXTS.failed, reloadPending: false },
    ],
  ])("%s", (_case, error, expected) => {
    expect(submitFailure(error)).toEqual(expected);
  });
});
