import { describe, expect, it } from "vitest";
import { distanceMetres, distanceText } from "./distance";

describe("distanceMetres", () => {
  it.each([
    { name: "the same point", to: { latitude: -23.55, longitude: -46.63 }, metres: 0 },
    {
      name: "one thousandth of a degree north",
      to: { latitude: -23.549, longitude: -46.63 },
      metres: 111.19,
    },
    { name: "across the city", to: { latitude: -23.5, longitude: -46.6 }, metres: 6304 },
  ])("$name", ({ to, metres }) => {
    const from = { latitude: -23.55, longitude: -46.63 };
    expect(distanceMetres(from, to)).toBeCloseTo(metres, -Math.floor(Math.log10(metres || 1)) + 1);
    expect(distanceMetres(to, from)).toBeCloseTo(distanceMetres(from, to), 9);
  });
});

describe("distanceText", () => {
  it.each([
    [0, "0 m"],
    [18.4, "18 m"],
    [999.4, "999 m"],
    [1000, "1,0 km"],
    [1234, "1,2 km"],
    [15_680, "15,7 km"],
  ])("%d m reads %s", (metres, text) => {
    expect(distanceText(metres)).toBe(text);
  });
});
