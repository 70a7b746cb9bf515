// Where a card's floating menu opens: under its button, or above it when the room below is short.

export const MENU_GAP_PX = 4;
/** Room each item needs below the button for the menu to open downwards. */
export const MENU_ROOM_PER_ITEM_PX = 48;

export interface MenuPlacement {
  /** Distance from the viewport's right edge, so the menu's right edge meets the button's. */
  right: number;
  /** Set when the menu opens downwards. */
  top?: number;
  /** Set when the menu opens upwards: distance from the viewport's bottom edge. */
  bottom?: number;
}

export function placeCardMenu(
  button: { top: number; bottom: number; right: number },
  itemCount: number,
  viewport: { width: number; height: number },
): MenuPlacement {
  const right = viewport.width - button.right;
  const roomBelow = viewport.height - button.bottom - MENU_GAP_PX;
  if (roomBelow < MENU_ROOM_PER_ITEM_PX * itemCount) {
    return { right, bottom: viewport.height - button.top + MENU_GAP_PX };
  }
  return { right, top: button.bottom + MENU_GAP_PX };
}
