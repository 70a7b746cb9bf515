import { useLayoutEffect, useRef, useState, type RefObject } from "react";
import { createPortal } from "react-dom";
import { useMenuDismissal } from "../../../frame/menus/useMenuDismissal";
import type { MenuPlacement } from "../../pending/card/menuPlacement";
import { placeFloatingMenu, type MenuSide } from "./floatingMenuPlace";
import "../../cardsAndMenus.css";
import "./floatingMenu.css";

export interface FloatingMenuItem<K extends string> {
  key: K;
  label: string;
  tone?: "info" | "success" | "warning" | "danger";
  /** A line above the item. */
  divided?: boolean;
}

export interface FloatingMenuProps<K extends string> {
  label: string;
  items: readonly FloatingMenuItem<K>[];
  anchorRef: RefObject<HTMLElement | null>;
  /** One of the constants of floatingMenuPlace (a new object each render would place it again). */
  side: MenuSide;
  onChoose: (key: K) => void;
  onClose: () => void;
}

/** A menu fixed beside its button; any scroll or a press outside both closes it. */
export function FloatingMenu<K extends string>(props: FloatingMenuProps<K>) {
  const { anchorRef, side, onClose } = props;
  const menuRef = useRef<HTMLDivElement>(null);
  const [placement, setPlacement] = useState<MenuPlacement | null>(null);

  useLayoutEffect(() => {
    const anchor = anchorRef.current;
    if (!anchor) return;
    setPlacement(
      placeFloatingMenu(anchor.getBoundingClientRect(), side, {
        width: window.innerWidth,
        height: window.innerHeight,
      }),
    );
  }, [anchorRef, side]);

  useMenuDismissal(menuRef, anchorRef, onClose);

  return createPortal(
    <div
      ref={menuRef}
      className="floating-menu"
      role="menu"
      aria-label={props.label}
      style={placement ?? { visibility: "hidden" }}
    >
      {props.items.map((item) => (
        <div key={item.key} className="floating-menu__entry">
          {item.divided === true && <hr className="floating-menu__divider" />}
          <button
            type="button"
            role="menuitem"
            className={`floating-menu__item floating-menu__item--${item.tone ?? "plain"}`}
            onClick={() => {
              props.onChoose(item.key);
            }}
          >
            {item.label}
          </button>
        </div>
      ))}
    </div>,
    document.body,
  );
}
