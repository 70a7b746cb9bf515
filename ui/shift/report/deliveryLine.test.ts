import { describe, expect, it } from "vitest";
import { NBSP } from "../../orders/money/formatMoney";
import { addressKey, deliveryLine, groupedAddressLabel, screenFee } from "./deliveryLine";
import type { ReportDelivery } from "./reportRecords";
import { courierNamed, finalReport, openReport } from "./testing/reportFixtures";

const money = (text: string) => `R$${NBSP}${text}`;

function lineOf(deliveries: ReportDelivery[], displayId: string) {
  const index = deliveries.findIndex((delivery) => delivery.displayId === displayId);
  if (index < 0) throw new Error(`no delivery #${displayId}`);
  return { printed: deliveryLine(deliveries, index), screen: screenFee(deliveries, index) };
}

describe("delivery lines of the recorded evening", () => {
  const bruno = courierNamed(finalReport, "Bruno Lima").deliveries;
  const carla = courierNamed(finalReport, "Carla Dias").deliveries;
  const anaOpen = courierNamed(openReport, "Ana Souza").deliveries;
  const anaClosed = courierNamed(finalReport, "Ana Souza").deliveries;

  it.each([
    // M7 shares M6's door and rode on its fee; M8 was waived by the store.
    [bruno, "M7", { number: "#M7", tags: [], feeText: "No grupo do #M6" }],
    [bruno, "M8", { number: "#M8", tags: [], feeText: "Isenta" }],
    [bruno, "M9", { number: "#M9", tags: ["Cancelado"], feeText: money("5,00") }],
    [bruno, "4821", { number: "#4821", tags: [], feeText: money("5,00") }],
    [carla, "M11", { number: "#M11", tags: [], feeText: "Cancelado" }],
    [carla, "M12", { number: "#M12", tags: ["Em rota no fechamento"], feeText: money("7,00") }],
    [anaOpen, "M5", { number: "#M5", tags: [], feeText: "Taxa não informada" }],
    [anaClosed, "M5", { number: "#M5", tags: ["Informada pela loja"], feeText: money("9,00") }],
  ])("%#: the printed line", (deliveries, displayId, line) => {
    expect(lineOf(deliveries, displayId).printed).toEqual(line);
  });

  it.each([
    [bruno, "M7", { kind: "waived", text: "No grupo do #M6" }],
    [bruno, "M8", { kind: "waived", text: "Isenta" }],
    [bruno, "M9", { kind: "money", text: money("5,00") }],
    [carla, "M11", { kind: "money", text: money("0,00") }],
    [anaOpen, "M5", { kind: "missing" }],
  ])("%#: the fee on screen", (deliveries, displayId, fee) => {
    expect(lineOf(deliveries, displayId).screen).toEqual(fee);
  });
});

function delivery(fields: Partial<ReportDelivery>): ReportDelivery {
  return {
    orderId: fields.displayId ?? "x",
    displayId: null,
    streetName: "Rua São João",
    streetNumber: "10",
    neighborhood: "Centro",
    fee: 7,
    feeMissing: false,
    waived: false,
    cancelled: false,
    feeSetByStore: false,
    inTransit: false,
    hasDeliveryPhoto: false,
    deliveryPhotoAt: null,
    ...fields,
  };
}

const carried = (fields: Partial<ReportDelivery> = {}) =>
  delivery({ fee: 0, waived: true, ...fields });

describe("grouped-address label", () => {
  it("ignores accents, case and runs of blanks in the address", () => {
    expect(
      addressKey(delivery({ streetName: "  RUA   sao joão ", neighborhood: "Centro\t" })),
    ).toBe("rua sao joao|10|centro");
  });

  it.each([
    [
      "the nearest payer before it",
      [delivery({ displayId: "1" }), delivery({ displayId: "2" }), carried()],
      2,
      "No grupo do #2",
    ],
    [
      "backwards before forwards",
      [delivery({ displayId: "1" }), carried(), delivery({ displayId: "3" })],
      1,
      "No grupo do #1",
    ],
    [
      "forwards when none is before",
      [carried(), delivery({ displayId: "9" })],
      0,
      "No grupo do #9",
    ],
    [
      "past other waived deliveries and other addresses",
      [
        delivery({ displayId: "1" }),
        delivery({ displayId: "2", streetNumber: "12" }),
        carried({ displayId: "3" }),
        carried(),
      ],
      3,
      "No grupo do #1",
    ],
    [
      "the same address written differently",
      [delivery({ displayId: "7", streetName: "RUA SÃO  JOÃO" }), carried()],
      1,
      "No grupo do #7",
    ],
    [
      "no payer at the address",
      [delivery({ displayId: "1", streetNumber: "12" }), carried()],
      1,
      "No grupo",
    ],
    ["a payer without number", [delivery({ displayId: null }), carried()], 1, "No grupo"],
  ])("%s", (_case, deliveries, index, label) => {
    expect(groupedAddressLabel(deliveries, index)).toBe(label);
    expect(deliveryLine(deliveries, index).feeText).toBe(label);
  });

  it("is not used for a delivery the store waived or one cancelled", () => {
    const payer = delivery({ displayId: "1" });
    expect(deliveryLine([payer, carried({ feeSetByStore: true })], 1).feeText).toBe("Isenta");
    expect(deliveryLine([payer, carried({ cancelled: true })], 1)).toEqual({
      number: "Pedido sem número",
      tags: [],
      feeText: "Cancelado",
    });
  });
});

describe("delivery line rules", () => {
  it.each([
    [
      "a missing fee cancelled on the street",
      delivery({ fee: 0, feeMissing: true, cancelled: true, feeSetByStore: true }),
      { tags: ["Cancelado"], feeText: "Taxa não informada" },
    ],
    [
      "a typed fee still out",
      delivery({ inTransit: true, feeSetByStore: true }),
      { tags: ["Em rota no fechamento", "Informada pela loja"], feeText: money("7,00") },
    ],
    [
      "a typed fee later waived",
      delivery({ fee: 0, waived: true, feeSetByStore: true }),
      { tags: [], feeText: "Isenta" },
    ],
  ])("%s", (_case, line, expected) => {
    const { tags, feeText } = deliveryLine([line], 0);
    expect({ tags, feeText }).toEqual(expected);
  });
});
