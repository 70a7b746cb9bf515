import { describe, expect, it } from "vitest";
import { ApiError } from "../../service/ApiError";
import {
  applyPostalCodeAnswer,
  canLookUp,
  CEP_FAILED_TEXT,
  postalCodeDigits,
  postalCodeFailure,
  readPostalCodeAnswer,
} from "./postalCodeLookup";

const typed = { street: "R. Cel", number: "80", neighborhood: "", postalCode: "12020-270" };

describe("the CEP lookup", () => {
  it.each([
    ["12020270", "12020270", true],
    ["12020-270", "12020270", true],
    [" 12.020-270 ", "12020270", true],
    ["1202027", "1202027", false],
    ["120202701", "120202701", false],
    ["", "", false],
  ])("%j is looked up as %j (possible: %s)", (text, digits, possible) => {
    expect(postalCodeDigits(text)).toBe(digits);
    expect(canLookUp(text)).toBe(possible);
  });

  it.each([
    [{ found: true, streetName: "Rua X", neighborhood: "Centro" }, true, "Rua X", "Centro"],
    [{ found: true, streetName: " ", neighborhood: null }, true, null, null],
    [{ found: false, streetName: "Rua X" }, false, null, null],
    [null, false, null, null],
  ])("reads %j", (raw, found, streetName, neighborhood) => {
    expect(readPostalCodeAnswer(raw)).toEqual({ found, streetName, neighborhood });
  });

  it.each([
    ["street and blank neighbourhood filled", typed, "Rua X", "Centro", "Rua X", "Centro"],
    [
      "a typed neighbourhood kept",
      { ...typed, neighborhood: "Jd. Ana" },
      "Rua X",
      "Centro",
      "Rua X",
      "Jd. Ana",
    ],
    ["no street in the answer keeps the typed one", typed, null, "Centro", "R. Cel", "Centro"],
    [
      "a blank-looking neighbourhood counts as blank",
      { ...typed, neighborhood: "  " },
      null,
      "Centro",
      "R. Cel",
      "Centro",
    ],
  ])("applies the answer: %s", (_case, fields, streetName, neighborhood, street, hood) => {
    expect(applyPostalCodeAnswer(fields, { found: true, streetName, neighborhood })).toEqual({
      ...fields,
      street,
      neighborhood: hood,
    });
  });

  it.each([
    ["no answer", new ApiError("Sem resposta do servidor.", 0), "Sem resposta do servidor.", true],
    [
      "bad gateway",
      new ApiError("Serviço de CEP fora do ar.", 502),
      "Serviço de CEP fora do ar.",
      true,
    ],
    ["a refusal", new ApiError("CEP inválido.", 400), "CEP inválido.", false],
    ["a refusal without text", new ApiError("", 500), CEP_FAILED_TEXT, false],
    ["anything else", new Error("boom"), CEP_FAILED_TEXT, false],
  ])("tells %s", (_case, error, message, retryOffered) => {
    expect(postalCodeFailure(error)).toEqual({ message, retryOffered });
  });
});
