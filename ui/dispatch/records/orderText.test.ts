import { describe, expect, it } from "vitest";
import {
  addressLine,
  cardReference,
  countNoun,
  displayReference,
  neighbourhoodLine,
  orderLine,
} from "./orderText";

describe("displayReference", () => {
  it.each([
    ["123", "alone", "#123"],
    ["123", "compact", "#123"],
    [null, "alone", "Pedido sem número"],
    [null, "inline", "pedido sem número"],
    [null, "compact", "sem número"],
    ["", "alone", "Pedido sem número"],
  ] as const)("%s as %s reads %s", (displayId, form, expected) => {
    expect(displayReference({ displayId }, form)).toBe(expected);
  });

  it("prints nothing on a card without number", () => {
    expect(cardReference({ displayId: null })).toBeNull();
    expect(cardReference({ displayId: "7" })).toBe("#7");
  });
});

describe("address and order lines", () => {
  it.each([
    ["Rua A", "10", "Rua A, 10"],
    ["  Rua A ", " 10 ", "Rua A, 10"],
    ["Rua A", "", "Rua A"],
    ["", "10", "10"],
    [" ", "", ""],
  ])("street %j number %j gives %j", (streetName, streetNumber, expected) => {
    expect(addressLine({ streetName, streetNumber })).toBe(expected);
  });

  it.each([
    ["12", "Rua A", "10", "#12 · Rua A, 10"],
    ["12", "", "", "#12"],
    [null, "Rua A", "10", "Rua A, 10"],
    [null, "", "", "Pedido sem número"],
  ])("order %j at %j %j reads %j", (displayId, streetName, streetNumber, expected) => {
    expect(orderLine({ displayId, streetName, streetNumber })).toBe(expected);
  });

  it.each([
    [" Centro ", " Ana ", "Centro · Ana"],
    ["", "Ana", "Ana"],
    [" Centro ", null, " Centro "],
    [" Centro ", "  ", " Centro "],
  ])("neighbourhood %j and customer %j give %j", (neighborhood, customerName, expected) => {
    expect(neighbourhoodLine({ neighborhood, customerName })).toBe(expected);
  });
});

describe("countNoun", () => {
  it.each([
    [0, "0 entregas"],
    [1, "1 entrega"],
    [3, "3 entregas"],
  ])("%i reads %s", (count, expected) => {
    expect(countNoun(count, "entrega", "entregas")).toBe(expected);
  });
});
