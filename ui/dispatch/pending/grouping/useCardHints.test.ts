import { describe, expect, it } from "vitest";
import { placedOrder } from "../../grouping/testing/placedOrder";
import { createHintsKeeper } from "./useCardHints";

describe("the card hints kept between renders", () => {
  it("answers the same list with the same map", () => {
    const hintsFor = createHintsKeeper();
    const pending = [placedOrder("a", 0), placedOrder("b", 10)];
    expect(hintsFor(pending)).toBe(hintsFor(pending));
  });

  it("gives a new list new hints, keeping the objects of hints that read the same", () => {
    const hintsFor = createHintsKeeper();
    const a = placedOrder("a", 0);
    const b = placedOrder("b", 10);
    const far = placedOrder("far", 500);
    const far2 = placedOrder("far2", 510);
    const before = hintsFor([a, b, far, far2]);
    // A reload brings an order next to "a" and "b": their hints change, the far pair's do not.
    const after = hintsFor([a, b, far, far2, placedOrder("c", 15)]);
    expect(after).not.toBe(before);
    expect(after.get("a")?.near).toBe("+2 pedidos neste endereço");
    expect(after.get("a")).not.toBe(before.get("a"));
    expect(after.get("far")).toBe(before.get("far"));
    expect(after.get("c")?.near).toBe("+2 pedidos neste endereço");
  });
});
