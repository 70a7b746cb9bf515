import { describe, expect, it } from "vitest";
import { heldOrdersText, isLongShift, missingCourierContact } from "./bannerTexts";

describe("banner texts", () => {
  it.each([
    [1, "1 pedido do iFood recebido com o turno fechado, aguardando decisão"],
    [3, "3 pedidos do iFood recebidos com o turno fechado, aguardando decisão"],
  ])("held orders: %i", (count, text) => {
    expect(heldOrdersText(count)).toBe(text);
  });

  it("a shift is long after 12 h", () => {
    const opened = "2025-03-01T08:00:00Z";
    const at = (hours: number) => Date.parse(opened) + hours * 3_600_000;
    expect(isLongShift(opened, at(12))).toBe(false);
    expect(isLongShift(opened, at(12) + 60_000)).toBe(true);
  });

  it.each([
    ["no field: not reported", { name: "Loja" }, false],
    ["null", { motoboyContact: null }, true],
    ["blank", { motoboyContact: "  " }, true],
    ["a phone", { motoboyContact: "12 99999-0000" }, false],
  ])("courier contact, %s", (_case, store, missing) => {
    expect(missingCourierContact(store)).toBe(missing);
  });
});
