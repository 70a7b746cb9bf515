import { describe, expect, it } from "vitest";
import { addressFields } from "./entryFixture";
import {
  canLookUp,
  knownCustomerText,
  offerFill,
  phoneDigits,
  readKnownCustomer,
  type KnownCustomer,
  type OfferTarget,
} from "./knownCustomer";

const maria: KnownCustomer = {
  customerName: "Maria Souza",
  streetName: "Rua Dr. Pedro Costa",
  streetNumber: "120",
  neighborhood: "Centro",
  postalCode: "12020-270",
  complement: "Apto 32",
  reference: "Casa amarela",
};

const blank: OfferTarget = {
  customerName: "",
  complement: "",
  reference: "",
  address: addressFields({ street: "", number: "" }),
};

describe("phone digits", () => {
  it.each([
    ["(12) 99999-0000", "12999990000", true],
    ["+55 12 3333-4444", "551233334444", true],
    ["3333-444", "3333444", false],
    ["sem telefone", "", false],
  ])("%j", (phone, digits, enough) => {
    expect(phoneDigits(phone)).toBe(digits);
    expect(canLookUp(phoneDigits(phone))).toBe(enough);
  });
});

describe("readKnownCustomer", () => {
  it("reads a found customer, trimming texts and taking blanks as absent", () => {
    expect(
      readKnownCustomer({
        found: true,
        customerName: " Maria Souza ",
        address: {
          streetName: "Rua Dr. Pedro Costa",
          streetNumber: "120",
          neighborhood: "Centro",
          postalCode: "12020-270",
          complement: "Apto 32 ",
          reference: "   ",
        },
      }),
    ).toEqual({ ...maria, reference: null });
  });

  it.each([
    ["not found", { found: false }],
    ["found without an address", { found: true, customerName: "Maria" }],
    [
      "found without a number",
      { found: true, address: { streetName: "Rua A", streetNumber: " " } },
    ],
    ["found as a text", { found: "true", address: { streetName: "Rua A", streetNumber: "1" } }],
    ["not a record", null],
  ])("gives nothing when %s", (_case, reply) => {
    expect(readKnownCustomer(reply)).toBeNull();
  });
});

describe("knownCustomerText", () => {
  it.each([
    [maria, "Cliente conhecido: Maria Souza — Rua Dr. Pedro Costa, 120, Centro"],
    [
      { ...maria, customerName: null, neighborhood: null },
      "Cliente conhecido — Rua Dr. Pedro Costa, 120",
    ],
  ])("%#", (customer, text) => {
    expect(knownCustomerText(customer)).toBe(text);
  });
});

describe("offerFill", () => {
  it("fills everything into an empty dialog", () => {
    expect(offerFill(maria, blank)).toEqual({
      texts: { customerName: "Maria Souza", complement: "Apto 32", reference: "Casa amarela" },
      address: {
        street: "Rua Dr. Pedro Costa",
        number: "120",
        neighborhood: "Centro",
        postalCode: "12020-270",
      },
    });
  });

  it("keeps a neighbourhood and CEP the operator already typed", () => {
    const target = {
      ...blank,
      address: addressFields({
        street: " ",
        number: "",
        neighborhood: "Vila São José",
        postalCode: "12030000",
      }),
    };
    expect(offerFill(maria, target)?.address).toEqual({
      street: "Rua Dr. Pedro Costa",
      number: "120",
      neighborhood: "Vila São José",
      postalCode: "12030000",
    });
  });

  it.each([
    ["a typed street", { street: "Av. Independência", number: "" }],
    ["a typed number", { street: "", number: "1250" }],
  ])("leaves the address alone with %s", (_case, typed) => {
    const target = { ...blank, address: addressFields(typed) };
    expect(offerFill(maria, target)).toEqual({
      texts: { customerName: "Maria Souza", complement: "Apto 32", reference: "Casa amarela" },
      address: null,
    });
  });

  it("never replaces typed name, complement or reference", () => {
    const target = { ...blank, customerName: "Mari", complement: "Fundos" };
    expect(offerFill(maria, target)?.texts).toEqual({ reference: "Casa amarela" });
  });

  it("offers nothing once everything it knows is already typed", () => {
    const target = {
      customerName: "Maria",
      complement: "Fundos",
      reference: "Portão azul",
      address: addressFields(),
    };
    expect(offerFill(maria, target)).toBeNull();
    expect(
      offerFill({ ...maria, complement: null, reference: null }, { ...target, reference: "" }),
    ).toBeNull();
  });
});
