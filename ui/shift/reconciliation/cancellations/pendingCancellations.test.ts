import { describe, expect, it } from "vitest";
import { money } from "../testing/reconciliationFixtures";
import {
  cancellationFee,
  decisionLooks,
  inheritedFeeNotice,
  readPendingCancellations,
} from "./pendingCancellations";

describe("reading the pending cancellations", () => {
  it("reads decimals, the inheriting order and the three-way decision", () => {
    const [first, second] = readPendingCancellations([
      {
        orderId: "o1",
        displayId: "M10",
        fee: "5.00",
        feeMissing: false,
        feeInheritedBy: { displayId: "M9" },
        payFee: false,
      },
      { orderId: "o2", fee: null, feeMissing: true, feeInheritedBy: "M9", payFee: "true" },
    ]);
    expect(first).toMatchObject({
      fee: 5,
      feeMissing: false,
      feeInheritedBy: { displayId: "M9" },
      payFee: false,
    });
    expect(second).toMatchObject({
      fee: 0,
      feeMissing: true,
      feeInheritedBy: null,
      payFee: null,
      motoboyName: "—",
    });
  });

  it("counts an unreadable answer as empty", () => {
    expect(readPendingCancellations([{ orderId: "o1" }, null])).toEqual([]);
  });
});

describe("a cancellation card", () => {
  it.each([
    [
      "M9",
      "A taxa deste endereço já ficou com o pedido #M9; pagar esta também seria pagar duas taxas ao motoboy. Sugestão: “Não pagar”.",
    ],
    [
      null,
      "A taxa deste endereço já ficou com outro pedido; pagar esta também seria pagar duas taxas ao motoboy. Sugestão: “Não pagar”.",
    ],
    [
      "",
      "A taxa deste endereço já ficou com outro pedido; pagar esta também seria pagar duas taxas ao motoboy. Sugestão: “Não pagar”.",
    ],
  ])("warns of the fee inherited by %j", (displayId, notice) => {
    expect(inheritedFeeNotice({ displayId })).toBe(notice);
  });

  it.each([
    [{ fee: 0, feeMissing: true }, { missing: true }],
    [
      { fee: 5, feeMissing: false },
      { missing: false, text: money("R$ 5,00") },
    ],
    [
      { fee: 0, feeMissing: false },
      { missing: false, text: money("R$ 0,00") },
    ],
  ])("shows the fee of %j", (entry, fee) => {
    expect(cancellationFee(entry)).toEqual(fee);
  });

  it.each([
    [true, null, { pay: "chosen", skip: "plain" }],
    [false, { displayId: "M9" }, { pay: "plain", skip: "chosen" }],
    [null, null, { pay: "plain", skip: "plain" }],
    [null, { displayId: "M9" }, { pay: "plain", skip: "suggested" }],
    [true, { displayId: "M9" }, { pay: "chosen", skip: "plain" }],
  ])("payFee %j, inherited %j: %j", (payFee, feeInheritedBy, looks) => {
    expect(decisionLooks({ payFee, feeInheritedBy })).toEqual(looks);
  });
});
