import { pinColour } from "./pinLook";
import { svgNumber } from "./svgNumber";

/** A marker image drawn from markup, and the point of it that sits on the position. */
export interface PinIcon {
  html: string;
  width: number;
  height: number;
  anchorX: number;
  anchorY: number;
}

export const PIN_RADIUS = 11;
export const SELECTED_PIN_RADIUS = 14;

const SQRT2 = Math.SQRT2;

/**
 * A drop: the circle of `radius` around (cx, cy) running down into a point at radius·√2 below
 * the centre, where the two tangents from the point meet the circle.
 */
export function dropPath(cx: number, cy: number, radius: number): string {
  const n = (value: number) => svgNumber(value);
  const side = radius / SQRT2;
  const tip = `${n(cx)} ${n(cy + radius * SQRT2)}`;
  const left = `${n(cx - side)} ${n(cy + side)}`;
  const right = `${n(cx + side)} ${n(cy + side)}`;
  return `M${tip}L${left}A${n(radius)} ${n(radius)} 0 1 1 ${right}Z`;
}

/** An order's pin: a white-edged drop in the pin colour with a white dot; bigger when selected. */
export function orderPinIcon(selected: boolean): PinIcon {
  const r = selected ? SELECTED_PIN_RADIUS : PIN_RADIUS;
  const width = 2 * r;
  const height = Number(svgNumber(r * (1 + SQRT2)));
  const html =
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" ` +
    `viewBox="0 0 ${width} ${height}" style="display:block;overflow:visible;` +
    `filter:drop-shadow(0 2px 3px rgba(0,0,0,0.7))">` +
    `<path d="${dropPath(r, r, r)}" fill="#ffffff"/>` +
    `<path d="${dropPath(r, r, r - 2)}" fill="${pinColour(selected)}"/>` +
    `<circle cx="${r}" cy="${r}" r="${svgNumber(0.34 * r, 2)}" fill="#ffffff"/>` +
    `</svg>`;
  return { html, width, height, anchorX: r, anchorY: height };
}
