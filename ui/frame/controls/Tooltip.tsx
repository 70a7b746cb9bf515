import { useEffect, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { placeTooltip } from "./tooltipPlacement";
import "./controls.css";

export interface TooltipProps {
  label: string;
  detail?: string;
  disabled?: boolean;
  children: ReactNode;
}

/**
 * Shows a short label while the pointer is over the element or while it has keyboard focus.
 * The label is only visual: the element carries its own accessible name.
 */
export function Tooltip({ label, detail, disabled = false, children }: TooltipProps) {
  const anchorRef = useRef<HTMLSpanElement>(null);
  const tipRef = useRef<HTMLDivElement>(null);
  // Focus that follows a pointer press is a click, not keyboard navigation.
  const pointerPressed = useRef(false);
  const [open, setOpen] = useState(false);
  const shown = open && !disabled;

  useLayoutEffect(() => {
    const anchor = anchorRef.current;
    const tip = tipRef.current;
    if (!shown || !anchor || !tip) return;
    const anchorBox = anchor.getBoundingClientRect();
    const tipBox = tip.getBoundingClientRect();
    const { left, top } = placeTooltip(
      anchorBox,
      { width: tipBox.width, height: tipBox.height },
      { width: window.innerWidth, height: window.innerHeight },
    );
    tip.style.left = `${left}px`;
    tip.style.top = `${top}px`;
    tip.style.visibility = "visible";
  }, [shown, label, detail]);

  useEffect(() => {
    if (!shown) return undefined;
    const hide = () => {
      setOpen(false);
    };
    const hideOnEscape = (event: KeyboardEvent) => {
      if (event.key === "Escape") hide();
    };
    document.addEventListener("keydown", hideOnEscape);
    // Capturing sees the scroll of any list, not only of the page itself.
    window.addEventListener("scroll", hide, true);
    return () => {
      document.removeEventListener("keydown", hideOnEscape);
      window.removeEventListener("scroll", hide, true);
    };
  }, [shown]);

  return (
    <span
      ref={anchorRef}
      className="tooltip-anchor"
      onPointerEnter={() => {
        setOpen(true);
      }}
      onPointerLeave={() => {
        setOpen(false);
      }}
      onPointerDown={() => {
        pointerPressed.current = true;
      }}
      onPointerUp={() => {
        pointerPressed.current = false;
      }}
      onFocus={() => {
        if (!pointerPressed.current) setOpen(true);
      }}
      onBlur={() => {
        setOpen(false);
      }}
    >
      {children}
      {shown &&
        createPortal(
          <div ref={tipRef} className="tooltip" aria-hidden="true">
            <div>{label}</div>
            {detail !== undefined && detail !== "" && (
              <div className="tooltip__detail">{detail}</div>
            )}
          </div>,
          document.body,
        )}
    </span>
  );
}
