import { describe, expect, it } from "vitest";
import { makeProblem } from "./problemFixture";
import { problemNote, problemRowName, problemsAlertText, problemText } from "./problemText";

const orders = {
  one: [{ id: "o101", displayId: "101" }],
  two: [
    { id: "o101", displayId: "101" },
    { id: "o102", displayId: "102" },
  ],
  unnumbered: [{ id: "o9", displayId: null }],
  blankNumber: [{ id: "o9", displayId: "  " }],
  mixed: [
    { id: "o101", displayId: "101" },
    { id: "o9", displayId: null },
  ],
  none: [],
};

describe("problemText", () => {
  it.each([
    {
      case: "two orders",
      orders: orders.two,
      reason: "CUSTOMER_NOT_FOUND",
      text: "Carlos · problema nas entregas #101, #102: Cliente não encontrado",
      name: "Problema com a entrega #101, #102",
    },
    {
      case: "one order",
      orders: orders.one,
      reason: "PAYMENT",
      text: "Carlos · problema na entrega #101: Problema com o pagamento",
      name: "Problema com a entrega #101",
    },
    {
      case: "one order without number",
      orders: orders.unnumbered,
      reason: "DELIVERY_CODE",
      text: "Carlos · problema na entrega sem número: Cliente não sabe o código",
      name: "Problema com a entrega sem número",
    },
    {
      case: "a blank number",
      orders: orders.blankNumber,
      reason: "OTHER",
      text: "Carlos · problema na entrega sem número: Outro",
      name: "Problema com a entrega sem número",
    },
    {
      case: "numbered and unnumbered orders",
      orders: orders.mixed,
      reason: "OTHER",
      text: "Carlos · problema nas entregas #101, sem número: Outro",
      name: "Problema com a entrega #101, sem número",
    },
    {
      case: "no order named",
      orders: orders.none,
      reason: "CUSTOMER_NOT_FOUND",
      text: "Carlos · problema na entrega sem número: Cliente não encontrado",
      name: "Problema com a entrega sem número",
    },
  ] as const)("reads $case", ({ orders: named, reason, text, name }) => {
    const problem = makeProblem({ id: "p", orders: [...named], reason });
    expect(problemText(problem)).toBe(text);
    expect(problemRowName(problem)).toBe(name);
  });

  it("joins every problem with spaces for the screen-reader alert", () => {
    const first = makeProblem({ id: "p1" });
    const second = makeProblem({
      id: "p2",
      motoboy: { id: "m2", name: "Rafa", phone: null },
      orders: orders.two,
      reason: "PAYMENT",
    });
    expect(problemsAlertText([first, second])).toBe(
      "Carlos · problema na entrega #101: Cliente não encontrado Rafa · problema nas entregas #101, #102: Problema com o pagamento",
    );
  });
});

describe("problemNote", () => {
  it.each([
    { note: null, shown: null },
    { note: "   ", shown: null },
    { note: "  Portão fechado, ninguém atende.\n", shown: "Portão fechado, ninguém atende." },
  ])("shows $note as $shown", ({ note, shown }) => {
    expect(problemNote(makeProblem({ id: "p", note }))).toBe(shown);
  });
});
