import { describe, expect, it } from "vitest";
import { minutesPlaceholder, readDefaultMinutes } from "./storeDefaultMinutes";

describe("readDefaultMinutes", () => {
  it.each([
    [{ defaultDeliveryMinutes: 45 }, 45],
    [{ defaultDeliveryMinutes: 0 }, null],
    [{ defaultDeliveryMinutes: "45" }, null],
    [{ defaultDeliveryMinutes: null }, null],
    [{}, null],
    [null, null],
    [[45], null],
  ])("%j gives %s", (reply, expected) => {
    expect(readDefaultMinutes(reply)).toBe(expected);
  });

  it("writes the placeholder from the minutes", () => {
    expect(minutesPlaceholder(30)).toBe("30 (padrão da loja)");
  });
});
