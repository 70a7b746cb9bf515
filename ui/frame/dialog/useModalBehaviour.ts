import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from "react";
import { focusToRestore, isTopmostModal } from "./topmostModal";

export interface ModalBehaviour {
  /** While true, Escape does nothing. */
  locked: boolean;
  onClose: () => void;
  /** Listens before every other dialog and keeps Escape from them (it is drawn above them all). */
  topmost: boolean;
}

/**
 * A modal's keyboard and focus: Escape closes the dialog on top (and only it); on opening, focus
 * moves into the panel unless a field of it took it already; on closing, it goes back to where it
 * was.
 */
export function useModalBehaviour({
  locked,
  onClose,
  topmost,
}: ModalBehaviour): RefObject<HTMLElement | null> {
  const panel = useRef<HTMLElement>(null);
  // Read while rendering, before a field of the dialog takes focus with autoFocus.
  const [opener] = useState(() => document.activeElement);

  useLayoutEffect(() => {
    const element = panel.current;
    if (element === null) return undefined;
    if (!element.contains(document.activeElement)) element.focus({ preventScroll: true });
    return () => {
      focusToRestore(opener, element, document.activeElement)?.focus({ preventScroll: true });
    };
  }, [opener]);

  useEffect(() => {
    const closeOnEscape = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      if (topmost) event.stopPropagation();
      // Taken already (by a menu inside, say), or meant for a dialog drawn above this one.
      else if (event.defaultPrevented || !isTopmostModal(panel.current)) return;
      event.preventDefault();
      if (!locked) onClose();
    };
    // A topmost dialog listens first, on the window while capturing, so no dialog under it hears.
    if (topmost) {
      window.addEventListener("keydown", closeOnEscape, true);
      return () => {
        window.removeEventListener("keydown", closeOnEscape, true);
      };
    }
    document.addEventListener("keydown", closeOnEscape);
    return () => {
      document.removeEventListener("keydown", closeOnEscape);
    };
  }, [locked, onClose, topmost]);

  return panel;
}
