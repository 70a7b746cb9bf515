import { useLayoutEffect, useRef, useState, type RefObject } from "react";
import { createPortal } from "react-dom";
import { useMenuDismissal } from "../../../frame/menus/useMenuDismissal";
import { CARD_MENU_LABELS, type CardMenuItem } from "./cardMenuItems";
import { placeCardMenu, type MenuPlacement } from "./menuPlacement";
import "../../cardsAndMenus.css";

export interface CardMenuProps {
  items: CardMenuItem[];
  anchorRef: RefObject<HTMLElement | null>;
  onChoose: (item: CardMenuItem) => void;
  onClose: () => void;
}

/** The floating menu of a card's "⋯" button; any scroll or outside press closes it. */
export function CardMenu({ items, anchorRef, onChoose, onClose }: CardMenuProps) {
  const menuRef = useRef<HTMLDivElement>(null);
  const [placement, setPlacement] = useState<MenuPlacement | null>(null);

  useLayoutEffect(() => {
    const anchor = anchorRef.current;
    if (!anchor) return;
    setPlacement(
      placeCardMenu(anchor.getBoundingClientRect(), items.length, {
        width: window.innerWidth,
        height: window.innerHeight,
      }),
    );
  }, [anchorRef, items.length]);

  useMenuDismissal(menuRef, anchorRef, onClose);

  return createPortal(
    <div
      ref={menuRef}
      className="card-menu"
      role="menu"
      aria-label="Mais opções do pedido"
      style={placement ?? { visibility: "hidden" }}
      onClick={(event) => {
        event.stopPropagation();
      }}
    >
      {items.map((item) => (
        <button
          key={item}
          type="button"
          role="menuitem"
          className={`card-menu__item${item === "cancel" ? " card-menu__item--danger" : ""}`}
          onClick={() => {
            onChoose(item);
          }}
        >
          {CARD_MENU_LABELS[item]}
        </button>
      ))}
    </div>,
    document.body,
  );
}
