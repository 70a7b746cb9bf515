import { describe, expect, it } from "vitest";
import {
  closedShiftsPath,
  courierCountText,
  findLastClosedShift,
  missingFeesWarning,
  noClosedShiftText,
  summarizeReport,
} from "./lastShift";

const today = new Date(2025, 2, 10, 21, 0);
const closed = (id: string) => ({
  id,
  openedAt: "2025-02-28T18:00:00Z",
  closedAt: "2025-03-01T01:00:00Z",
  motoboyCount: 2,
  deliveryCount: 10,
  total: 100,
});

describe("last closed shift", () => {
  it("asks a 7-day window, then a 62-day one only when the first found nothing", async () => {
    const asked: string[] = [];
    const found = await findLastClosedShift((path) => {
      asked.push(path);
      return Promise.resolve(
        path.includes("from=2025-01-08") ? [closed("ten-days"), closed("older")] : [],
      );
    }, today);
    expect(asked).toEqual([
      "/shift/closed?from=2025-03-04&to=2025-03-10",
      "/shift/closed?from=2025-01-08&to=2025-03-10",
    ]);
    expect(found?.id).toBe("ten-days");
  });

  it("finds none beyond 62 days", async () => {
    expect(await findLastClosedShift(() => Promise.resolve([]), today)).toBeNull();
    expect(noClosedShiftText()).toBe("Nenhum turno fechado nos últimos 62 dias.");
  });

  it("crosses month ends in local dates", () => {
    expect(closedShiftsPath(new Date(2025, 2, 3), 7)).toBe(
      "/shift/closed?from=2025-02-25&to=2025-03-03",
    );
  });

  it("sums fees in cents, missing fees, and deliveries that have a fee or miss one", () => {
    const report = [
      {
        deliveryTotal: 10.005,
        missingFeeCount: 1,
        deliveries: [
          { fee: 5, feeMissing: false },
          { fee: 0, feeMissing: true },
          { fee: 0, feeMissing: false },
        ],
      },
      { deliveryTotal: "7.10", deliveries: [{ fee: 7.1, feeMissing: false }] },
    ];
    expect(summarizeReport(report)).toEqual({ feeTotalCents: 1711, missingFees: 1, deliveries: 3 });
  });

  it.each([
    [1, "1 entrega com taxa não informada, sem valor no total."],
    [2, "2 entregas com taxa não informada, sem valor no total."],
  ])("missing fees: %i", (count, text) => {
    expect(missingFeesWarning(count)).toBe(text);
  });

  it.each([
    [[true, true, false], { active: "2 ativos", inactive: "1 inativo", noneActive: false }],
    [[true], { active: "1 ativo", inactive: null, noneActive: false }],
    [[false, false], { active: "0 ativos", inactive: "2 inativos", noneActive: true }],
  ])("couriers %j", (flags, text) => {
    expect(courierCountText(flags.map((active) => ({ active })))).toEqual(text);
  });
});
