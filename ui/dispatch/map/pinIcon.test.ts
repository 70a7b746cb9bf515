import { describe, expect, it } from "vitest";
import { dropPath, orderPinIcon } from "./pinIcon";

function parse(html: string): SVGSVGElement {
  const svg = new DOMParser().parseFromString(html, "image/svg+xml").documentElement;
  if (!(svg instanceof SVGSVGElement)) throw new Error(`not an svg: ${html}`);
  return svg;
}

describe("dropPath", () => {
  // Tip at r√2 under the centre, tangent points at r/√2 to each side and below it.
  it.each([
    { radius: 11, path: "M11 26.556L3.222 18.778A11 11 0 1 1 18.778 18.778Z" },
    { radius: 9, path: "M11 23.728L4.636 17.364A9 9 0 1 1 17.364 17.364Z" },
  ])("drop of radius $radius around (11, 11)", ({ radius, path }) => {
    expect(dropPath(11, 11, radius)).toBe(path);
  });

  it.each([
    { radius: 14, path: "M14 33.799L4.101 23.899A14 14 0 1 1 23.899 23.899Z" },
    { radius: 12, path: "M14 30.971L5.515 22.485A12 12 0 1 1 22.485 22.485Z" },
  ])("drop of radius $radius around (14, 14)", ({ radius, path }) => {
    expect(dropPath(14, 14, radius)).toBe(path);
  });
});

describe("orderPinIcon", () => {
  it.each([
    { selected: false, r: 11, height: 26.556, colour: "#2b7fff", dot: "3.74" },
    { selected: true, r: 14, height: 33.799, colour: "#ff6900", dot: "4.76" },
  ])("selected=$selected: radius $r", ({ selected, r, height, colour, dot }) => {
    const icon = orderPinIcon(selected);
    expect(icon).toMatchObject({ width: 2 * r, height, anchorX: r, anchorY: height });

    const svg = parse(icon.html);
    expect(svg.getAttribute("width")).toBe(String(2 * r));
    expect(svg.getAttribute("height")).toBe(String(height));
    const [edge, body, centre, ...rest] = [...svg.children];
    expect(rest).toEqual([]);
    expect(edge?.getAttribute("d")).toBe(dropPath(r, r, r));
    expect(edge?.getAttribute("fill")).toBe("#ffffff");
    expect(body?.getAttribute("d")).toBe(dropPath(r, r, r - 2));
    expect(body?.getAttribute("fill")).toBe(colour);
    expect(centre?.tagName).toBe("circle");
    expect([centre?.getAttribute("cx"), centre?.getAttribute("cy")]).toEqual([`${r}`, `${r}`]);
    expect(centre?.getAttribute("r")).toBe(dot);
    expect(centre?.getAttribute("fill")).toBe("#ffffff");
    expect(svg.getAttribute("style")).toContain("drop-shadow(0 2px 3px rgba(0,0,0,0.7))");
  });
});
