import { describe, expect, it } from "vitest";
import { readPreviewReply } from "./previewReply";

const place = {
  token: "t1",
  formattedAddress: "Av. Independência, 1250 - Centro, Taubaté - SP",
  partialMatch: false,
  distanceKm: 2.4,
  deliveryFee: 7.5,
  parsed: { streetName: "Av. Independência", streetNumber: "1250", neighborhood: "Centro" },
  warning: null,
  postalCodeMismatch: false,
};

describe("readPreviewReply", () => {
  it.each([
    ["the service's pick", { options: [place, place], defaultOption: 1 }, 2, 1],
    ["no pick (null)", { options: [place, place], defaultOption: null }, 2, null],
    ["no pick (absent)", { options: [place] }, 1, null],
    ["a pick past the end", { options: [place], defaultOption: 3 }, 1, null],
    ["a pick that is not an index", { options: [place], defaultOption: "0" }, 1, null],
    ["an empty list, which is not found", { options: [], defaultOption: 0 }, 0, null],
    [
      "entries that are not records left out, the pick follows its entry",
      { options: [null, 3, place], defaultOption: 2 },
      1,
      0,
    ],
    ["the pick on an entry left out", { options: [null, place], defaultOption: 0 }, 1, null],
  ])("options form: %s", (_case, raw, count, defaultIndex) => {
    const reply = readPreviewReply(raw);
    expect(reply.options).toHaveLength(count);
    expect(reply.defaultIndex).toBe(defaultIndex);
  });

  it("reads every field of an option, numbers sent as text included", () => {
    const [option] = readPreviewReply({
      options: [
        {
          ...place,
          distanceKm: "31.5",
          deliveryFee: null,
          warning: "tooFar",
          postalCodeMismatch: true,
          partialMatch: true,
        },
      ],
    }).options;
    expect(option).toEqual({
      ...place,
      distanceKm: 31.5,
      deliveryFee: null,
      warning: "tooFar",
      postalCodeMismatch: true,
      partialMatch: true,
    });
  });

  it("reads what it cannot use as nothing rather than failing", () => {
    const [option] = readPreviewReply({
      options: [
        {
          token: "",
          distanceKm: "perto",
          deliveryFee: "abc",
          warning: "longe",
          parsed: { streetName: 5, postalCode: "12020-270" },
        },
      ],
    }).options;
    expect(option).toEqual({
      token: null,
      formattedAddress: "",
      partialMatch: false,
      distanceKm: null,
      deliveryFee: null,
      parsed: { postalCode: "12020-270" },
      warning: null,
      postalCodeMismatch: false,
    });
  });

  it("turns the single-result form into one picked option without token or warning", () => {
    expect(readPreviewReply({ ...place, found: true, token: "ignored", warning: "far" })).toEqual({
      options: [{ ...place, token: null, warning: null }],
      defaultIndex: 0,
    });
    expect(
      readPreviewReply({
        found: true,
        formattedAddress: "Rua A, 1",
        partialMatch: true,
        parsed: {},
      }),
    ).toEqual({
      options: [
        {
          token: null,
          formattedAddress: "Rua A, 1",
          partialMatch: true,
          distanceKm: null,
          deliveryFee: null,
          parsed: {},
          warning: null,
          postalCodeMismatch: false,
        },
      ],
      defaultIndex: 0,
    });
  });

  it.each([
    ["found false", { found: false }],
    ["an empty body", null],
    ["a list as the body", [place]],
    ["found as text", { found: "true", formattedAddress: "Rua A" }],
  ])("finds nothing in %s", (_case, raw) => {
    expect(readPreviewReply(raw)).toEqual({ options: [], defaultIndex: null });
  });
});
