import { describe, expect, it } from "vitest";
import { bandChanges } from "./bandRows";
import { feeBandsConfirmation } from "./feeBandsConfirmation";

const NBSP = "\u00a0";
const WHEN =
  "As próximas rotas montadas usam as faixas novas. Rotas já montadas e entregas já feitas mantêm a taxa de antes.";
const saved = [
  { maxKm: 3, price: 5 },
  { maxKm: 6, price: 8 },
];

describe("the question before saving the fee bands", () => {
  it("names each band that changes, in km order", () => {
    const edited = [
      { maxKm: 3, price: 5.5 },
      { maxKm: 10, price: 12 },
    ];
    expect(feeBandsConfirmation(bandChanges(saved, edited), edited.length)).toEqual({
      title: "Salvar as faixas de taxa?",
      message: "Estas faixas mudam:",
      lines: [
        `Até 3 km: R$${NBSP}5,00 → R$${NBSP}5,50`,
        `Até 6 km: R$${NBSP}8,00 → faixa removida`,
        `Até 10 km: faixa nova → R$${NBSP}12,00`,
      ],
      highlight: WHEN,
      confirmLabel: "Salvar faixas",
    });
  });

  it("speaks of one band when one changes, with a decimal km", () => {
    const options = feeBandsConfirmation(bandChanges([], [{ maxKm: 2.5, price: 4 }]), 1);
    expect(options.message).toBe("Esta faixa muda:");
    expect(options.lines).toEqual([`Até 2,5 km: faixa nova → R$${NBSP}4,00`]);
  });

  it("warns first that orders go without a fee when no band is left", () => {
    const options = feeBandsConfirmation(bandChanges(saved, []), 0);
    expect(options.highlight).toBe(`Sem nenhuma faixa, os pedidos são lançados sem taxa. ${WHEN}`);
    expect(options.lines).toHaveLength(2);
  });
});
