import { describe, expect, it } from "vitest";
import { placeTooltip } from "./tooltipPlacement";

const viewport = { width: 1000, height: 800 };
const tip = { width: 100, height: 24 };

describe("placeTooltip", () => {
  it.each([
    {
      name: "centred 4 px below the element",
      anchor: { left: 400, top: 100, width: 40, height: 32 },
      place: { left: 370, top: 136 },
    },
    {
      name: "kept 8 px inside the right edge",
      anchor: { left: 970, top: 100, width: 28, height: 32 },
      place: { left: 892, top: 136 },
    },
    {
      name: "kept 8 px inside the left edge",
      anchor: { left: 0, top: 100, width: 20, height: 32 },
      place: { left: 8, top: 136 },
    },
    {
      name: "above the element near the bottom edge",
      anchor: { left: 400, top: 750, width: 40, height: 32 },
      place: { left: 370, top: 722 },
    },
    {
      name: "still below when it ends exactly 8 px from the bottom",
      anchor: { left: 400, top: 732, width: 40, height: 32 },
      place: { left: 370, top: 768 },
    },
    {
      name: "above when it would come 7 px from the bottom",
      anchor: { left: 400, top: 733, width: 40, height: 32 },
      place: { left: 370, top: 705 },
    },
  ])("places the tooltip $name", ({ anchor, place }) => {
    expect(placeTooltip(anchor, tip, viewport)).toEqual(place);
  });
});
