import { describe, expect, it } from "vitest";
import { addressLine, operationAvailability, operationLabel, salesExplanation } from "./detailText";
import type { IfoodAddress, IfoodOperation } from "./merchants";

const address = (over: Partial<IfoodAddress>): IfoodAddress => ({
  street: null,
  number: null,
  district: null,
  city: null,
  state: null,
  postalCode: null,
  ...over,
});

const operation = (over: Partial<IfoodOperation>): IfoodOperation => ({
  operation: "delivery",
  salesChannel: "ifood-app",
  available: null,
  message: null,
  subtitle: null,
  state: "OK",
  validations: [],
  ...over,
});

describe("address line", () => {
  it.each<[string, Partial<IfoodAddress>, string]>([
    [
      "every part",
      {
        street: "Rua das Palmeiras",
        number: "45",
        district: "Centro",
        city: "Taubaté",
        state: "SP",
        postalCode: "12020-000",
      },
      "Rua das Palmeiras, 45 · Centro · Taubaté/SP · CEP 12020-000",
    ],
    [
      "a street that already ends with its number",
      { street: "Rua das Palmeiras, 45", number: "45" },
      "Rua das Palmeiras, 45",
    ],
    [
      "a district already in the street, in another case",
      { street: "Av. Independência, 900 - centro", district: "Centro", city: "Taubaté" },
      "Av. Independência, 900 - centro · Taubaté",
    ],
    ["only the number and the state", { number: "12", state: "SP" }, "12 · SP"],
    ["nothing", {}, "—"],
    ["blanks only", { street: " ", city: "" }, "—"],
  ])("%s", (_case, given, line) => {
    expect(addressLine(address(given))).toBe(line);
  });
});

describe("operation lines", () => {
  it.each<[Partial<IfoodOperation>, string, string]>([
    [{ available: true }, "Entrega · App do iFood", "Disponível"],
    [
      { operation: "takeout", available: false, message: "Retirada desativada" },
      "Retirada · App do iFood",
      "Indisponível · Retirada desativada",
    ],
    [{ operation: "indoor", salesChannel: "totem" }, "indoor · totem", "Sem informação"],
    [{ operation: null, salesChannel: null }, "Operação", "Sem informação"],
  ])("%j", (given, label, availability) => {
    expect(operationLabel(operation(given))).toBe(label);
    expect(operationAvailability(operation(given)).text).toBe(availability);
  });
});

describe("why the store cannot sell", () => {
  it("gives nothing while one operation still sells", () => {
    expect(
      salesExplanation(
        [operation({ available: true }), operation({ available: false, message: "Fechada" })],
        null,
      ),
    ).toBeNull();
  });

  it("gives nothing without a problem operation or anything to say", () => {
    expect(salesExplanation([], null)).toBeNull();
    expect(salesExplanation([operation({ state: "OK" })], null)).toBeNull();
    expect(salesExplanation([operation({ available: false, message: " " })], null)).toBeNull();
  });

  it("lists the first problem and the failed checks, without repeating the status reason", () => {
    const entries = salesExplanation(
      [
        operation({
          available: false,
          state: "CLOSED",
          message: " Loja fechada ",
          subtitle: "Fora do horário",
          validations: [
            { state: "CLOSED", message: "Fora do horário", subtitle: null },
            { state: "OK", message: "Cardápio ativo", subtitle: null },
            { state: "WARNING", message: "", subtitle: "sem mensagem" },
          ],
        }),
        operation({
          operation: "takeout",
          state: "WARNING",
          validations: [
            { state: "CLOSED", message: "Sem entregadores", subtitle: "Tente mais tarde" },
          ],
        }),
      ],
      "Fora do horário",
    );
    expect(entries).toEqual([
      { title: "Loja fechada", subtitle: null },
      { title: "Sem entregadores", subtitle: "Tente mais tarde" },
    ]);
  });

  it("drops repeated entries", () => {
    expect(
      salesExplanation(
        [
          operation({
            available: false,
            message: "Sem entregadores",
            validations: [{ state: "CLOSED", message: "Sem entregadores", subtitle: null }],
          }),
        ],
        null,
      ),
    ).toEqual([{ title: "Sem entregadores", subtitle: null }]);
  });
});
