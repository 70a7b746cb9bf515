import { useEffect, type RefObject } from "react";

/** Calls `onOutside` for a mouse press anywhere outside the element while `active`. */
export function useOutsidePress(
  ref: RefObject<HTMLElement | null>,
  active: boolean,
  onOutside: () => void,
): void {
  useEffect(() => {
    if (!active) return undefined;
    const closeOnOutsidePress = (event: MouseEvent) => {
      if (event.target instanceof Node && ref.current?.contains(event.target)) return;
      onOutside();
    };
    document.addEventListener("mousedown", closeOnOutsidePress);
    return () => {
      document.removeEventListener("mousedown", closeOnOutsidePress);
    };
  }, [ref, active, onOutside]);
}
