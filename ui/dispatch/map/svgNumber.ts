/** A coordinate for an SVG attribute: at most `decimals` decimals, no trailing zeros. */
export function svgNumber(value: number, decimals = 3): string {
  const rounded = Number(value.toFixed(decimals));
  return String(Object.is(rounded, -0) ? 0 : rounded);
}
