import { describe, expect, it } from "vitest";
import type { ShiftMotoboy } from "../../dispatch/records/types";
import { adjustmentsLabel, freeCountText } from "./scheduleTexts";

const roster = (busy: boolean[]): ShiftMotoboy[] =>
  busy.map((isBusy, index) => ({
    motoboyId: `m${index}`,
    name: `Motoboy ${index}`,
    phone: null,
    busy: isBusy,
    adjustmentsCount: 0,
    removable: true,
    removalBlockedReason: null,
  }));

describe("freeCountText", () => {
  it.each([
    [[true, false, true, false, false], "3 livres de 5"],
    [[false], "1 livre de 1"],
    [[true], "0 livres de 1"],
    [[], "0 livres de 0"],
  ])("%j reads %s", (busy, text) => {
    expect(freeCountText(roster(busy), true)).toBe(text);
  });

  it("waits for the shift's data", () => {
    expect(freeCountText(roster([false]), false)).toBe("Carregando…");
  });
});

describe("adjustmentsLabel", () => {
  it.each([
    [0, "Ajustes"],
    [1, "Ajustes (1)"],
    [12, "Ajustes (12)"],
  ])("%i → %s", (count, label) => {
    expect(adjustmentsLabel(count)).toBe(label);
  });
});
