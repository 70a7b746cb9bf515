import { describe, expect, it } from "vitest";
import { makeProblem } from "../../../dispatch/problems/problemFixture";
import { money } from "../testing/reconciliationFixtures";
import { hasFeeAtStake, pressedChoice, problemLine, shouldSendProblemFee } from "./problemFee";

describe("a delivery problem's line", () => {
  it.each([
    [
      "one order with a fee",
      makeProblem({ id: "p", feeAmount: 5 }),
      "Carlos · #101 · Cliente não encontrado · taxa R$ 5,00",
    ],
    [
      "several orders, one without number",
      makeProblem({
        id: "p",
        reason: "PAYMENT",
        feeAmount: 7.5,
        orders: [
          { id: "a", displayId: "101" },
          { id: "b", displayId: null },
        ],
      }),
      "Carlos · #101, sem número · Problema com o pagamento · taxa R$ 7,50",
    ],
    [
      "no orders and no fee",
      makeProblem({ id: "p", reason: "OTHER", feeAmount: null, orders: [] }),
      "Carlos · sem número · Outro · sem taxa",
    ],
    [
      "a fee of zero",
      makeProblem({ id: "p", feeAmount: 0 }),
      "Carlos · #101 · Cliente não encontrado · sem taxa",
    ],
  ])("%s", (_case, problem, line) => {
    expect(problemLine(problem)).toBe(money(line));
  });

  it.each([
    [null, false],
    [0, false],
    [0.004, false],
    [0.01, true],
    [5, true],
  ])("a fee of %j is at stake: %j", (feeAmount, atStake) => {
    expect(hasFeeAtStake({ feeAmount })).toBe(atStake);
  });
});

describe("deciding a problem's fee", () => {
  it.each([
    // choice, current, saving → sends
    [false, true, null, true],
    [true, false, null, true],
    [true, true, null, false],
    [false, true, false, false],
    [true, false, false, false],
  ])("tapping %j with %j in force while saving %j sends: %j", (pay, current, saving, sends) => {
    expect(shouldSendProblemFee(pay, current, saving)).toBe(sends);
  });

  it.each([
    [true, null, true],
    [true, false, false],
    [false, true, true],
  ])(
    "with %j in force and %j being saved, the pressed button is %j",
    (current, saving, pressed) => {
      expect(pressedChoice(current, saving)).toBe(pressed);
    },
  );
});
