import { describe, expect, it } from "vitest";
import { NBSP } from "../../orders/money/formatMoney";
import {
  countedDeliveries,
  countedDeliveriesText,
  dailyRateText,
  feeGroups,
  missingFeeNote,
  missingFeeText,
  partialNote,
  shiftTotal,
  totalMissingFees,
} from "./reportFigures";
import { normalizeShiftReport } from "./reportRecords";
import { courierNamed, finalReport, openReport } from "./testing/reportFixtures";

const money = (text: string) => `R$${NBSP}${text}`;

describe("report figures of the recorded evening", () => {
  it("groups Ana's fees by value, cheapest first, and counts the delivery whose fee is missing", () => {
    // Three at R$ 7,00, one at R$ 5,00 and one never informed.
    const ana = courierNamed(openReport, "Ana Souza");
    expect(feeGroups(ana.deliveries)).toEqual([
      { feeCents: 500, count: 1, subtotalCents: 500 },
      { feeCents: 700, count: 3, subtotalCents: 2100 },
    ]);
    expect(countedDeliveries(ana)).toBe(5);
    expect(countedDeliveriesText(ana)).toBe("5 entregas");
    expect(missingFeeNote(ana.missingFeeCount)).toBe(
      "1 entrega com taxa não informada, sem valor no total.",
    );
  });

  it("leaves waived, grouped and unpaid cancelled deliveries out of the count and the groups", () => {
    const bruno = courierNamed(finalReport, "Bruno Lima");
    // M6, #4821 and the cancelled M9 (paid) earn R$ 5,00; M7 rides on M6; M8 is waived.
    expect(feeGroups(bruno.deliveries)).toEqual([{ feeCents: 500, count: 3, subtotalCents: 1500 }]);
    expect(countedDeliveries(bruno)).toBe(3);
    const carla = courierNamed(finalReport, "Carla Dias");
    // M11 was cancelled on the street and not paid; M12 was still out and counts.
    expect(countedDeliveriesText(carla)).toBe("2 entregas");
  });

  it("adds the shift's totals and missing fees in cents", () => {
    expect(shiftTotal(openReport)).toBe(128);
    expect(shiftTotal(finalReport)).toBe(137);
    expect(totalMissingFees(openReport)).toBe(1);
    expect(totalMissingFees(finalReport)).toBe(0);
    expect(shiftTotal([{ total: 0.1 }, { total: 0.2 }, { total: -0.3 }])).toBe(0);
  });

  it("notes the couriers without a daily rate or with a partial total", () => {
    // Open: Ana's missing fee and Carla's missing daily rate; closed: Carla alone.
    expect(partialNote(openReport)).toBe("Total parcial. 2 motoboys sem diária.");
    expect(partialNote(finalReport)).toBe("Total parcial. 1 motoboy sem diária.");
    expect(partialNote([{ dailyRate: 50, totalIsPartial: false }])).toBeNull();
    expect(partialNote([])).toBeNull();
  });
});

describe("report texts", () => {
  it.each([
    [null, "Sem diária"],
    [undefined, "Sem diária"],
    [0, money("0,00")],
    [60, money("60,00")],
  ])("daily rate %s reads %s", (rate, text) => {
    expect(dailyRateText(rate)).toBe(text);
  });

  it.each([
    [1, "1 entrega com taxa não informada"],
    [3, "3 entregas com taxa não informada"],
  ])("%i missing fees", (count, text) => {
    expect(missingFeeText(count)).toBe(text);
  });

  it("counts a delivery only when it earned something or its fee is missing", () => {
    const [courier] = normalizeShiftReport([
      {
        motoboyId: "m1",
        deliveries: [
          { orderId: "a", fee: "7.00" },
          { orderId: "b", fee: 0, feeMissing: true },
          { orderId: "c", fee: 0, waived: true },
          { orderId: "d", fee: 0.004 },
        ],
      },
    ]);
    expect(courier && countedDeliveries(courier)).toBe(2);
  });
});
