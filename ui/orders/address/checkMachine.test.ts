import { describe, expect, it } from "vitest";
import { ApiError } from "../../service/ApiError";
import type { AddressFields, AddressOption } from "./addressTypes";
import {
  CHECK_FAILED_TEXT,
  checkAnswered,
  checkFailed,
  chooseOption,
  feeTypeable,
  initialCheckModel,
  mergeOption,
  resetCheck,
  selectOption,
  startCheck,
  UNAVAILABLE_TEXT,
  type CheckModel,
  type CheckRequest,
} from "./checkMachine";

function option(overrides: Partial<AddressOption> = {}): AddressOption {
  return {
    token: "t",
    formattedAddress: "Av. Independência, 1250",
    partialMatch: false,
    distanceKm: 2.4,
    deliveryFee: 7.5,
    parsed: {},
    warning: null,
    postalCodeMismatch: false,
    ...overrides,
  };
}

const address: CheckRequest = {
  street: " Av. Independência ",
  number: " 1250 ",
  postalCode: "",
  forced: false,
};

/** Starts a check that must start, and returns its model and number. */
function started(model: CheckModel, request: CheckRequest = address) {
  const step = startCheck(model, request);
  if (step === null) throw new Error("the check did not start");
  return step;
}

function answered(options: AddressOption[], defaultIndex: number | null) {
  const check = started(initialCheckModel);
  return checkAnswered(check.model, check.checkNumber, { options, defaultIndex });
}

describe("starting a check", () => {
  it.each([
    ["a blank street", { ...address, street: "  " }],
    ["a blank number", { ...address, number: "" }],
  ])("does nothing with %s, forced or not", (_case, request) => {
    expect(startCheck(initialCheckModel, request)).toBeNull();
    expect(startCheck(initialCheckModel, { ...request, forced: true })).toBeNull();
  });

  it("drops a start while a check runs, even a forced one", () => {
    const running = started(initialCheckModel).model;
    expect(startCheck(running, { ...address, forced: true })).toBeNull();
    expect(startCheck(running, { ...address, street: "Rua B" })).toBeNull();
  });

  it("asks with the trimmed street and number, and the CEP as typed only when there is one", () => {
    const check = started(initialCheckModel, { ...address, postalCode: " 12020-270 " });
    expect(check.body).toEqual({
      streetName: "Av. Independência",
      streetNumber: "1250",
      postalCode: "12020-270",
    });
    expect(started(initialCheckModel).body).toEqual({
      streetName: "Av. Independência",
      streetNumber: "1250",
    });
    expect(check.model).toMatchObject({
      state: "checking",
      lastKey: "Av. Independência|1250|12020-270",
    });
    expect(check.effects).toEqual({ errorLine: "" });
  });

  it("clears the unavailable message as it starts", () => {
    const check = started(initialCheckModel);
    const failed = checkFailed(check.model, check.checkNumber, new ApiError("Fora do ar.", 502));
    expect(started(failed.model, { ...address, forced: true }).model.unavailableMessage).toBe("");
  });
});

describe("the last checked address", () => {
  const done = answered([option()], 0).model;

  it.each([
    ["the same address on leaving", done, address, false],
    ["the same address told to check", done, { ...address, forced: true }, true],
    [
      "the same address with spaces around",
      done,
      { ...address, street: "Av. Independência" },
      false,
    ],
    ["another number", done, { ...address, number: "1260" }, true],
    ["a CEP added", done, { ...address, postalCode: "12020270" }, true],
    ["the same address after an edit", resetCheck(done).model, address, true],
  ])("%s: asks again %s", (_case, model, request, asks) => {
    expect(startCheck(model, request) !== null).toBe(asks);
  });

  it("is forgotten by a failure, so the next leave asks again", () => {
    for (const status of [0, 404, 502]) {
      const check = started(initialCheckModel);
      const failed = checkFailed(check.model, check.checkNumber, new ApiError("x", status));
      expect(failed.model.lastKey).toBeNull();
      expect(startCheck(failed.model, address)).not.toBeNull();
    }
  });
});

describe("an answer", () => {
  it.each([
    ["no options", [], null, "not_found", null, ""],
    ["an empty list even with a default", [], 0, "not_found", null, ""],
    ["a default with a fee", [option({ deliveryFee: 1234.5 })], 0, "ok", 0, "1.234,50"],
    ["a default without a fee", [option({ deliveryFee: null })], 0, "no_fee", 0, ""],
    ["two options and no default", [option(), option()], null, "choose", null, ""],
  ] as const)("with %s", (_case, options, defaultIndex, state, chosenIndex, feeText) => {
    const step = answered([...options], defaultIndex);
    expect(step.model).toMatchObject({ state, chosenIndex, runningCheck: null });
    expect(step.effects).toEqual({ feeText });
  });

  it("is ignored when the address was edited while it ran", () => {
    const check = started(initialCheckModel);
    const edited = resetCheck(check.model).model;
    expect(edited.runningCheck).toBeNull();
    const late = checkAnswered(edited, check.checkNumber, { options: [option()], defaultIndex: 0 });
    expect(late).toEqual({ model: edited, effects: {} });
    const lateFailure = checkFailed(edited, check.checkNumber, new ApiError("x", 0));
    expect(lateFailure).toEqual({ model: edited, effects: {} });
  });

  it("of an abandoned check cannot land on the check that followed it", () => {
    const first = started(initialCheckModel);
    const second = started(resetCheck(first.model).model, { ...address, number: "99" });
    const late = checkAnswered(second.model, first.checkNumber, {
      options: [],
      defaultIndex: null,
    });
    expect(late.model.state).toBe("checking");
    expect(
      checkAnswered(second.model, second.checkNumber, { options: [], defaultIndex: null }).model
        .state,
    ).toBe("not_found");
  });
});

describe("a failed check", () => {
  it.each([
    ["no answer", new ApiError("Tempo esgotado.", 0), "unavailable", "Tempo esgotado.", {}],
    ["a bad gateway", new ApiError("Mapa fora do ar.", 502), "unavailable", "Mapa fora do ar.", {}],
    ["a bad gateway without text", new ApiError(" ", 502), "unavailable", UNAVAILABLE_TEXT, {}],
    [
      "a refusal",
      new ApiError("Endereço inválido.", 400),
      "not_found",
      "",
      { errorLine: "Endereço inválido." },
    ],
    [
      "a refusal without text",
      new ApiError("", 500),
      "not_found",
      "",
      { errorLine: CHECK_FAILED_TEXT },
    ],
    ["a fault of this side", new TypeError("x"), "not_found", "", { errorLine: CHECK_FAILED_TEXT }],
  ])("on %s", (_case, error, state, unavailableMessage, errorEffect) => {
    const check = started(initialCheckModel);
    const step = checkFailed(check.model, check.checkNumber, error);
    expect(step.model).toMatchObject({
      state,
      unavailableMessage,
      options: [],
      chosenIndex: null,
      runningCheck: null,
    });
    expect(step.effects).toEqual({ feeText: "", ...errorEffect });
  });
});

describe("an edit", () => {
  it("leaves an idle check alone and asks nothing of the dialog", () => {
    expect(resetCheck(initialCheckModel)).toEqual({ model: initialCheckModel, effects: {} });
  });

  it("drops what was found and empties the fee", () => {
    const step = resetCheck(answered([option(), option()], 1).model);
    expect(step.model).toMatchObject({ state: "idle", options: [], chosenIndex: null });
    expect(step.effects).toEqual({ feeText: "" });
  });
});

describe("selecting", () => {
  const choosing = answered(
    [option({ deliveryFee: 5 }), option({ deliveryFee: null })],
    null,
  ).model;

  it.each([
    [0, "ok", "5,00"],
    [1, "no_fee", ""],
    [2, "choose", ""],
    [null, "choose", ""],
  ] as const)("option %s gives %s with fee text %j", (index, state, feeText) => {
    const step = selectOption(choosing, index);
    expect(step.model.state).toBe(state);
    expect(step.effects).toEqual({ feeText });
  });
});

describe("choosing an option", () => {
  const fields: AddressFields = {
    street: "av independencia",
    number: "1250",
    neighborhood: "",
    postalCode: "12020-270",
  };
  const parsed = {
    streetName: "Avenida Independência",
    streetNumber: "1250-A",
    neighborhood: "Centro",
    postalCode: "12020-270",
  };

  it.each([
    [
      "takes what the place says",
      fields,
      parsed,
      {
        street: "Avenida Independência",
        number: "1250-A",
        neighborhood: "Centro",
        postalCode: "12020-270",
      },
    ],
    [
      "keeps a typed neighbourhood",
      { ...fields, neighborhood: "Jardim" },
      parsed,
      { ...fields, street: "Avenida Independência", number: "1250-A", neighborhood: "Jardim" },
    ],
    [
      "keeps what the place leaves blank or out",
      fields,
      { streetName: " ", postalCode: "" },
      fields,
    ],
  ])("%s", (_case, typed, placeParsed, merged) => {
    expect(mergeOption(typed, option({ parsed: placeParsed }))).toEqual(merged);
  });

  const offered = answered(
    [
      option({ parsed, deliveryFee: null }),
      option({ warning: "tooFar" }),
      option({ warning: "far", deliveryFee: 9 }),
    ],
    2,
  ).model;

  it("cannot pick an option too far away or one not offered", () => {
    expect(chooseOption(offered, fields, 1)).toBeNull();
    expect(chooseOption(offered, fields, 3)).toBeNull();
  });

  it("selects it, empties a fee the operator typed when the place has none, and counts the merged address as checked", () => {
    const choice = chooseOption(offered, fields, 0);
    expect(choice?.model).toMatchObject({
      state: "no_fee",
      chosenIndex: 0,
      lastKey: "Avenida Independência|1250-A|12020-270",
    });
    expect(choice?.effects).toEqual({ feeText: "" });
    if (!choice) return;
    const merged = choice.fields;
    expect(startCheck(choice.model, { ...merged, forced: false })).toBeNull();
  });

  it("can pick a far option", () => {
    expect(
      chooseOption(answered([option({ warning: "far", deliveryFee: 9 })], null).model, fields, 0)
        ?.model.state,
    ).toBe("ok");
  });
});

describe("the fee field", () => {
  it.each([
    ["idle", false],
    ["checking", false],
    ["ok", false],
    ["no_fee", true],
    ["choose", true],
    ["not_found", true],
    ["unavailable", true],
  ] as const)("in state %s is typed by the operator: %s", (state, typeable) => {
    expect(feeTypeable(state)).toBe(typeable);
  });
});
