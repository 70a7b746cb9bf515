// Where the route cards' floating menus open, right edge on the button's right edge.
import { MENU_GAP_PX, type MenuPlacement } from "../../pending/card/menuPlacement";

/** Order menus of route cards open downwards when at least this much room is left below. */
export const ORDER_MENU_ROOM_PX = 80;
/** The delivered view's photo menu has a single item and needs less room. */
export const PHOTO_MENU_ROOM_PX = 48;

export type MenuSide =
  /** Always above the button (route menus at the foot of the pending panel). */
  | { kind: "above" }
  /** Always under the button. */
  | { kind: "below" }
  /** Under the button, or above it when less than `room` pixels remain below. */
  | { kind: "auto"; room: number };

interface ButtonBox {
  top: number;
  bottom: number;
  right: number;
}

export function placeFloatingMenu(
  button: ButtonBox,
  side: MenuSide,
  viewport: { width: number; height: number },
): MenuPlacement {
  const right = viewport.width - button.right;
  const above = { right, bottom: viewport.height - button.top + MENU_GAP_PX };
  const below = { right, top: button.bottom + MENU_GAP_PX };
  if (side.kind === "above") return above;
  if (side.kind === "below") return below;
  const roomBelow = viewport.height - button.bottom;
  return roomBelow < side.room ? above : below;
}

// One object per side, so an open menu is placed once, not on every render.
export const MENU_ABOVE: MenuSide = { kind: "above" };
export const MENU_BELOW: MenuSide = { kind: "below" };
export const ORDER_MENU_SIDE: MenuSide = { kind: "auto", room: ORDER_MENU_ROOM_PX };
export const PHOTO_MENU_SIDE: MenuSide = { kind: "auto", room: PHOTO_MENU_ROOM_PX };
