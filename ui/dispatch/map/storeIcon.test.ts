import { describe, expect, it } from "vitest";
import { STORE_ICON } from "./storeIcon";

const svg = new DOMParser().parseFromString(STORE_ICON.html, "image/svg+xml").documentElement;
const shapes = [...svg.children];
const attributes = (shape: Element | undefined, names: string[]) =>
  Object.fromEntries(names.map((name) => [name, shape?.getAttribute(name) ?? null]));

describe("the store icon", () => {
  it("is 30 × 30 on a 32 × 32 grid, centred on the store, with its own shadow", () => {
    expect(STORE_ICON).toMatchObject({ width: 30, height: 30, anchorX: 15, anchorY: 15 });
    expect(attributes(svg, ["width", "height", "viewBox"])).toEqual({
      width: "30",
      height: "30",
      viewBox: "0 0 32 32",
    });
    expect(svg.getAttribute("style")).toContain("drop-shadow(0 2px 5px rgba(0,0,0,0.75))");
  });

  // Drawn in this order, so the sign lies over the awning and its mark over the sign.
  it.each([
    [
      "awning",
      0,
      {
        tag: "polygon",
        points: "4,12 8,5 24,5 28,12",
        fill: "#c0392b",
        stroke: "#0f172a",
        "stroke-width": "1.4",
        "stroke-linejoin": "round",
      },
    ],
    [
      "wall",
      1,
      {
        tag: "rect",
        x: "5",
        y: "12",
        width: "22",
        height: "14",
        rx: "1",
        fill: "#d5d8dc",
        stroke: "#0f172a",
        "stroke-width": "1.4",
      },
    ],
    [
      "base",
      2,
      {
        tag: "rect",
        x: "5",
        y: "22",
        width: "22",
        height: "4",
        fill: "#9aa0a6",
        stroke: "#0f172a",
        "stroke-width": "1.4",
      },
    ],
    [
      "window",
      3,
      {
        tag: "rect",
        x: "7.5",
        y: "14.5",
        width: "7",
        height: "6",
        fill: "#2f7fd4",
        stroke: "#0f172a",
        "stroke-width": "1.1",
      },
    ],
    [
      "door",
      4,
      {
        tag: "rect",
        x: "17.5",
        y: "14.5",
        width: "7",
        height: "11.5",
        fill: "#1d6fd0",
        stroke: "#0f172a",
        "stroke-width": "1.1",
      },
    ],
    [
      "sign",
      5,
      {
        tag: "circle",
        cx: "16",
        cy: "7",
        r: "6",
        fill: "#f5c542",
        stroke: "#0f172a",
        "stroke-width": "1.4",
      },
    ],
    [
      "sign mark",
      6,
      {
        tag: "path",
        d: "M14 4.2V9.8M18 4.2C19.2 4.2 19.4 6 18.4 6.6L18 6.8V9.8",
        fill: "none",
        stroke: "#2f7fd4",
        "stroke-width": "1.5",
        "stroke-linecap": "round",
      },
    ],
  ] as const)("%s", (_name, index, { tag, ...expected }) => {
    const shape = shapes[index];
    expect(shape?.tagName).toBe(tag);
    expect(attributes(shape, Object.keys(expected))).toEqual(expected);
  });

  it("has nothing else", () => {
    expect(shapes).toHaveLength(7);
  });
});
