import { describe, expect, it } from "vitest";
import { ApiError } from "../../service/ApiError";
import { GENERIC_FAILURE_TEXT, NO_RESPONSE_TEXT } from "../../service/messages";
import { failureText } from "./failureText";

describe("failureText", () => {
  it.each([
    [new ApiError("Motoboy já está na escala.", 409), "Motoboy já está na escala."],
    [new ApiError(GENERIC_FAILURE_TEXT, 500), "Próprio."],
    [new ApiError("  ", 500), "Próprio."],
    [new ApiError(NO_RESPONSE_TEXT, 0), NO_RESPONSE_TEXT],
    [new Error("boom"), "boom"],
    ["x", "Próprio."],
  ])("%s → %s", (error, text) => {
    expect(failureText(error, "Próprio.")).toBe(text);
  });
});
