import { describe, expect, it, vi } from "vitest";
import { answeredField, patchStoreSetting } from "./storeSetting";

describe("writing one store setting", () => {
  it.each([
    ["motoboyContact", "12999999999"],
    ["defaultDeliveryMinutes", 45],
    ["singleFeeForGroupedOrders", false],
    ["defaultDailyRate", null],
    ["rememberCustomers", true],
  ] as const)("sends %s alone", async (field, value) => {
    const patch = vi.fn<(path: string, body: unknown) => Promise<unknown>>(() =>
      Promise.resolve({}),
    );
    await patchStoreSetting({ patch }, field, value);
    expect(patch).toHaveBeenCalledWith("/store/me", { [field]: value });
    expect(Object.keys(patch.mock.calls[0]?.[1] as object)).toEqual([field]);
  });

  it("reads a field of the answered store only when it is there", () => {
    expect(answeredField({ defaultDailyRate: null }, "defaultDailyRate")).toBeNull();
    expect(answeredField({ name: "Loja" }, "defaultDailyRate")).toBeUndefined();
    expect(answeredField(null, "defaultDailyRate")).toBeUndefined();
  });
});
