import { describe, expect, it } from "vitest";
import { placeCardMenu } from "./menuPlacement";

describe("placeCardMenu", () => {
  const viewport = { width: 1000, height: 800 };

  it.each([
    { name: "plenty of room below", bottom: 120, items: 3, placement: { right: 40, top: 124 } },
    // 800 - 660 - 4 = 136 left: exactly enough for 2 items, 8 px short of 3.
    { name: "just enough room", bottom: 660, items: 2, placement: { right: 40, top: 664 } },
    { name: "too little room", bottom: 660, items: 3, placement: { right: 40, bottom: 172 } },
  ])("$name", ({ bottom, items, placement }) => {
    expect(placeCardMenu({ top: bottom - 28, bottom, right: 960 }, items, viewport)).toEqual(
      placement,
    );
  });
});
