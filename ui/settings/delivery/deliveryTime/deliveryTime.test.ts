import { describe, expect, it } from "vitest";
import { DELIVERY_MINUTES_RANGE_TEXT, readDeliveryMinutes } from "./deliveryTime";

describe("the default delivery time", () => {
  it.each([
    ["5", 5],
    ["240", 240],
    ["30", 30],
    [" 45 ", 45],
    ["37,5", 37.5],
  ])("takes %s as %s minutes", (text, minutes) => {
    expect(readDeliveryMinutes(text)).toEqual({ ok: true, minutes });
  });

  it.each(["4", "241", "4,99", "0", "-30", "", "meia hora"])("refuses %j", (text) => {
    expect(readDeliveryMinutes(text)).toEqual({ ok: false, message: DELIVERY_MINUTES_RANGE_TEXT });
  });
});
