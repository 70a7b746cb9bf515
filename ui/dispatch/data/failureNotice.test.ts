import { describe, expect, it } from "vitest";
import { ApiError } from "../../service/ApiError";
import {
  ACTION_FAILED_TEXT,
  failureNoticeOptions,
  NO_ANSWER_MAY_HAVE_HAPPENED_TEXT,
} from "./failureNotice";

describe("failure notice", () => {
  it.each([
    ["the service's sentence", new ApiError("Rota já despachada.", 409), "Rota já despachada."],
    [
      "no answer: it may have happened",
      new ApiError("Sem resposta.", 0),
      NO_ANSWER_MAY_HAVE_HAPPENED_TEXT,
    ],
    ["nothing to say", new ApiError("", 500), ACTION_FAILED_TEXT],
  ])("%s", (_case, error, message) => {
    expect(failureNoticeOptions("Não foi possível despachar", error)).toEqual({
      title: "Não foi possível despachar",
      message,
      informative: true,
      confirmLabel: "Fechar",
    });
  });
});
