import { describe, expect, it } from "vitest";
import { removalHighlight, removalQuestion, removalRows, removalTitle } from "./removalTexts";
import { makeOrder } from "./testing/editFixture";

const PROBLEM = "fica na Conferência, em “Entregas com ocorrência”, paga por padrão.";
const NOT_PAID = "não vai para Carlos. Para pagar algo, use “Ajustes”.";

describe("removal from a dispatched route", () => {
  it.each([
    { units: 1, title: "Remover entrega da rota de Carlos?" },
    { units: 2, title: "Remover 2 entregas da rota de Carlos?" },
  ])("title for $units unit(s)", ({ units, title }) => {
    expect(removalTitle(units, "Carlos")).toBe(title);
  });

  it.each([
    { units: 1, problems: 0, text: `A taxa dessa entrega ${NOT_PAID}` },
    { units: 3, problems: 0, text: `A taxa dessas entregas ${NOT_PAID}` },
    { units: 1, problems: 1, text: `A taxa dessa entrega ${PROBLEM}` },
    { units: 2, problems: 2, text: `A taxa dessas entregas ${PROBLEM}` },
    {
      units: 2,
      problems: 1,
      text: `A taxa da entrega com problema aberto ${PROBLEM} A taxa da outra entrega ${NOT_PAID}`,
    },
    {
      units: 5,
      problems: 2,
      text: `A taxa das entregas com problema aberto ${PROBLEM} A taxa das outras entregas ${NOT_PAID}`,
    },
  ])("highlight for $problems of $units with a problem", ({ units, problems, text }) => {
    expect(removalHighlight(units, problems, "Carlos")).toBe(text);
  });

  it("removing two units, one with an open problem, asks with both sentences", () => {
    const removed = [
      makeOrder({ id: "x", displayId: "12", groupId: "g" }),
      makeOrder({ id: "y", displayId: "13", groupId: "g" }),
      makeOrder({ id: "z", displayId: "14" }),
    ];
    const question = removalQuestion(removed, new Set(["z"]), "Carlos");
    expect(question.title).toBe("Remover 2 entregas da rota de Carlos?");
    expect(question.highlight).toBe(
      `A taxa da entrega com problema aberto ${PROBLEM} A taxa da outra entrega ${NOT_PAID}`,
    );
    expect(question.rows.map((row) => [row.reference, row.hasProblem])).toEqual([
      ["#12", false],
      ["#13", false],
      ["#14", true],
    ]);
  });

  it("a group with one member under a problem counts as one unit with a problem", () => {
    const removed = [makeOrder({ id: "x", groupId: "g" }), makeOrder({ id: "y", groupId: "g" })];
    const question = removalQuestion(removed, new Set(["y"]), "Carlos");
    expect(question.title).toBe("Remover entrega da rota de Carlos?");
    expect(question.highlight).toBe(`A taxa dessa entrega ${PROBLEM}`);
  });

  it("rows fall back for a missing number, street and neighbourhood", () => {
    const rows = removalRows(
      [
        makeOrder({
          id: "x",
          displayId: " ",
          streetName: " ",
          streetNumber: "",
          neighborhood: "  ",
        }),
        makeOrder({
          id: "y",
          displayId: "7",
          streetName: "Rua B",
          streetNumber: "5",
          neighborhood: "Centro",
        }),
      ],
      new Set(),
    );
    expect(rows).toEqual([
      {
        id: "x",
        hasProblem: false,
        reference: "Pedido sem número",
        address: "Rua não informada",
        neighbourhood: null,
      },
      { id: "y", hasProblem: false, reference: "#7", address: "Rua B, 5", neighbourhood: "Centro" },
    ]);
  });
});
