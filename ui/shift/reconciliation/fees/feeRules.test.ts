import { describe, expect, it } from "vitest";
import { summaryDetailLine } from "../orderSummary";
import { readMissingFees } from "./feeRecords";
import { FEE_REQUIRED_TEXT, feeFormButtons, feeToInform } from "./feeFormRules";

describe("informing a fee", () => {
  it.each([
    ["7,50", { change: { kind: "inform", fee: 7.5 } }],
    ["1.234,56", { change: { kind: "inform", fee: 1234.56 } }],
    ["0,01", { change: { kind: "inform", fee: 0.01 } }],
    ["0", { error: FEE_REQUIRED_TEXT }],
    ["0,00", { error: FEE_REQUIRED_TEXT }],
    ["", { error: FEE_REQUIRED_TEXT }],
    ["-5", { error: FEE_REQUIRED_TEXT }],
    ["sete", { error: FEE_REQUIRED_TEXT }],
  ])("%j gives %j", (text, outcome) => {
    expect(feeToInform(text)).toEqual(outcome);
  });

  it.each([
    [
      { cancelled: false, correction: false },
      { waive: true, reset: false },
    ],
    [
      { cancelled: true, correction: false },
      { waive: false, reset: false },
    ],
    [
      { cancelled: false, correction: true },
      { waive: true, reset: true },
    ],
    [
      { cancelled: true, correction: true },
      { waive: false, reset: true },
    ],
  ])("offers the buttons of %j", (options, buttons) => {
    expect(feeFormButtons(options)).toEqual(buttons);
  });
});

describe("a fee card's summary", () => {
  it.each([
    [{ neighborhood: "Centro", motoboyName: "Ana", cancelled: false }, "Centro · Ana"],
    [
      { neighborhood: "Centro", motoboyName: "Ana", cancelled: true },
      "Centro · Ana · cancelado em rota, taxa a pagar",
    ],
    [{ neighborhood: " ", motoboyName: "—", cancelled: false }, "—"],
  ])("%j reads %j", (entry, line) => {
    expect(summaryDetailLine(entry)).toBe(line);
  });
});

describe("reading the missing fees", () => {
  it("fills what the service left out and reads the cancelled flag only when true", () => {
    expect(
      readMissingFees([
        { orderId: "o1", displayId: "M8", cancelled: true },
        { orderId: "o2", cancelled: "yes", motoboyName: "Ana" },
      ]),
    ).toEqual([
      {
        orderId: "o1",
        displayId: "M8",
        streetName: "",
        streetNumber: "",
        neighborhood: "",
        motoboyName: "—",
        cancelled: true,
      },
      {
        orderId: "o2",
        displayId: null,
        streetName: "",
        streetNumber: "",
        neighborhood: "",
        motoboyName: "Ana",
        cancelled: false,
      },
    ]);
  });

  it.each([
    ["an entry without order id", [{ orderId: "o1" }, { displayId: "M8" }]],
    ["an entry that is not a record", [{ orderId: "o1" }, "o2"]],
    ["a list inside the list", [[{ orderId: "o1" }]]],
  ])("counts as empty with %s", (_case, raw) => {
    expect(readMissingFees(raw)).toEqual([]);
  });
});
