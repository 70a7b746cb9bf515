import { useEffect } from "react";

/**
 * Escape closes the window unless it is locked. It listens last (on the window, bubbling), so a
 * confirmation opened above it takes the same Escape first and the window stays open.
 */
export function useCloseOnEscape(locked: boolean, onClose: () => void): void {
  useEffect(() => {
    const closeOnEscape = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || event.defaultPrevented) return;
      event.preventDefault();
      if (!locked) onClose();
    };
    window.addEventListener("keydown", closeOnEscape);
    return () => {
      window.removeEventListener("keydown", closeOnEscape);
    };
  }, [locked, onClose]);
}
