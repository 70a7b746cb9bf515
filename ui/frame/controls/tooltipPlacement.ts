// Where a tooltip goes: centred under its element, kept inside the window.

export const TOOLTIP_GAP_PX = 4;
export const WINDOW_MARGIN_PX = 8;

export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

export interface Size {
  width: number;
  height: number;
}

export function placeTooltip(
  anchor: Box,
  tip: Size,
  viewport: Size,
): { left: number; top: number } {
  const centred = anchor.left + anchor.width / 2 - tip.width / 2;
  const rightmost = viewport.width - WINDOW_MARGIN_PX - tip.width;
  const left = Math.max(WINDOW_MARGIN_PX, Math.min(centred, rightmost));
  const below = anchor.top + anchor.height + TOOLTIP_GAP_PX;
  const fitsBelow = below + tip.height <= viewport.height - WINDOW_MARGIN_PX;
  const top = fitsBelow ? below : anchor.top - TOOLTIP_GAP_PX - tip.height;
  return { left, top };
}
