import { describe, expect, it } from "vitest";
import {
  MENU_ABOVE,
  MENU_BELOW,
  ORDER_MENU_SIDE,
  PHOTO_MENU_SIDE,
  placeFloatingMenu,
} from "./floatingMenuPlace";

const viewport = { width: 1000, height: 800 };
const buttonAt = (bottom: number) => ({ top: bottom - 24, bottom, right: 900 });

describe("placeFloatingMenu", () => {
  it.each([
    ["an order menu with 80 px below", ORDER_MENU_SIDE, 720, { right: 100, top: 724 }],
    ["an order menu with 79 px below", ORDER_MENU_SIDE, 721, { right: 100, bottom: 107 }],
    ["a photo menu with 48 px below", PHOTO_MENU_SIDE, 752, { right: 100, top: 756 }],
    ["a photo menu with 47 px below", PHOTO_MENU_SIDE, 753, { right: 100, bottom: 75 }],
    ["a waiting route menu, always above", MENU_ABOVE, 100, { right: 100, bottom: 728 }],
    ["a dispatched route menu, always below", MENU_BELOW, 790, { right: 100, top: 794 }],
  ])("%s", (_case, side, bottom, placement) => {
    expect(placeFloatingMenu(buttonAt(bottom), side, viewport)).toEqual(placement);
  });
});
