import { useEffect, type RefObject } from "react";

/**
 * Closes a floating menu on a press outside it (and outside the button that opened it) and on
 * any scroll: a fixed menu left open would float away from its button.
 */
export function useMenuDismissal(
  menuRef: RefObject<HTMLElement | null>,
  anchorRef: RefObject<HTMLElement | null>,
  onClose: () => void,
) {
  useEffect(() => {
    const closeOnOutsidePress = (event: MouseEvent) => {
      const target = event.target as Node;
      if (menuRef.current?.contains(target) || anchorRef.current?.contains(target)) return;
      onClose();
    };
    document.addEventListener("mousedown", closeOnOutsidePress);
    // Capturing sees the scroll of any list, not only of the page.
    window.addEventListener("scroll", onClose, true);
    return () => {
      document.removeEventListener("mousedown", closeOnOutsidePress);
      window.removeEventListener("scroll", onClose, true);
    };
  }, [menuRef, anchorRef, onClose]);
}
