import { describe, expect, it } from "vitest";
import { RecordFormatError } from "../../dispatch/records/readFields";
import { normalizeShiftReport } from "./reportRecords";
import { courierNamed, finalReport, rawFinalReport } from "./testing/reportFixtures";

describe("shift report records", () => {
  it("reads the service's answer as it came, one entry per courier in its order", () => {
    expect(finalReport.map((courier) => courier.name)).toEqual([
      "Ana Souza",
      "Bruno Lima",
      "Carla Dias",
    ]);
    const carla = courierNamed(finalReport, "Carla Dias");
    expect(carla).toMatchObject({
      dailyRate: null,
      totalIsPartial: true,
      inTransitCount: 1,
      adjustmentsTotal: -40,
      total: -28,
    });
    expect(carla.adjustments).toEqual([
      { id: expect.any(String) as string, note: "Adiantamento", amount: -40 },
    ]);
    const photo = courierNamed(finalReport, "Ana Souza").deliveries[0];
    expect(photo?.hasDeliveryPhoto).toBe(true);
    expect(photo?.deliveryPhotoAt).toMatch(/^\d{4}-\d\d-\d\dT/);
    expect(normalizeShiftReport(rawFinalReport)).toEqual(finalReport);
  });

  it("fills what an older answer leaves out and reads numeric texts", () => {
    expect(
      normalizeShiftReport([
        { motoboyId: "m1", name: "Ana", dailyRate: "50.00", total: "55.5", deliveries: [] },
      ]),
    ).toEqual([
      {
        motoboyId: "m1",
        name: "Ana",
        dailyRate: 50,
        totalIsPartial: false,
        deliveries: [],
        deliveryTotal: 0,
        adjustments: [],
        adjustmentsTotal: 0,
        missingFeeCount: 0,
        inTransitCount: 0,
        total: 55.5,
      },
    ]);
  });

  it.each([
    ["not a list", { motoboyId: "m1" }],
    ["a courier without id", [{ name: "Ana", deliveries: [] }]],
    ["a delivery without order", [{ motoboyId: "m1", deliveries: [{ fee: 5 }] }]],
    ["deliveries that are not a list", [{ motoboyId: "m1", deliveries: "none" }]],
  ])("refuses %s", (_case, raw) => {
    expect(() => normalizeShiftReport(raw)).toThrow(RecordFormatError);
  });
});
