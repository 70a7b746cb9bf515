import { describe, expect, it } from "vitest";
import { NBSP } from "../../orders/money/formatMoney";
import { normalizeIfoodDetails } from "./ifoodDetails";
import { liveSections } from "./liveSections";
import { bareDetails, fullDetails } from "./testing/detailsFixtures";

const money = (text: string) => text.replace(/R\$ /g, `R$${NBSP}`);
const sectionsOf = (raw: unknown) => liveSections(normalizeIfoodDetails(raw));

describe("liveSections", () => {
  it("builds every section of a full answer", () => {
    const sections = sectionsOf(fullDetails);
    expect(sections.payment).toEqual({
      rows: [
        { label: "Dinheiro", value: money("Cobrar na entrega · R$ 50,00 · troco para R$ 100,00") },
        { label: "Crédito", value: money("Pago online · R$ 12,90 · VISA · APPLE_PAY") },
        { label: "Forma", value: "ELO" },
      ],
      total: money("R$ 62,90"),
    });
    expect(sections.benefits).toEqual([
      {
        target: "No carrinho",
        value: money("R$ 10,00"),
        campaignName: "Semana da pizza",
        sponsors: [
          { label: "Pago por iFood", value: money("R$ 6,00") },
          { label: "Pago por Loja", value: money("R$ 4,00") },
        ],
      },
    ]);
    expect(sections.items).toEqual([
      {
        lines: [
          { depth: 0, text: "2 × Pizza grande", price: money("R$ 90,00") },
          { depth: 1, text: "1 × Borda", price: null },
          { depth: 2, text: "1 × Catupiry", price: money("R$ 5,00") },
        ],
        observations: "Sem cebola",
      },
      { lines: [{ depth: 0, text: "Item sem nome", price: null }], observations: null },
    ]);
    expect(sections.deliveryObservations).toBe("Portão azul");
    expect(sections.document).toEqual({
      kind: "row",
      row: { label: "CPF", value: "123.456.789-01" },
    });
    expect(sections.fees).toEqual([
      {
        description: "Taxa de serviço",
        value: money("R$ 1,99"),
        liabilities: "iFood 50% · Loja",
      },
      { description: "Taxa", value: money("R$ 0,50"), liabilities: null },
    ]);
  });

  it("leaves out empty sections and explains the erased customer", () => {
    expect(sectionsOf(bareDetails)).toEqual({
      payment: null,
      benefits: [],
      items: [],
      deliveryObservations: null,
      document: { kind: "erased" },
      fees: [],
    });
  });

  it("keeps a total without methods, and hides the document a customer lacks", () => {
    const sections = sectionsOf({
      ...bareDetails,
      total: { orderAmount: "30" },
      customer: { documentNumber: null, documentType: null },
    });
    expect(sections.payment).toEqual({ rows: [], total: money("R$ 30,00") });
    expect(sections.document).toBeNull();
  });

  it("reads an answer missing whole parts as empty", () => {
    expect(sectionsOf({ customer: null }).payment).toBeNull();
    expect(() => sectionsOf("oops")).toThrow();
  });
});
