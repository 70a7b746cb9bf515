import { useEffect, useRef, useState } from "react";
import { IconButton } from "../../../frame/controls/IconButton";
import { SORT_OPTIONS, type PendingSortKey } from "./pendingSort";
import "../../cardsAndMenus.css";
import "./sortMenu.css";

export interface SortMenuProps {
  /** The option marked as current, or none. */
  marked: PendingSortKey | null;
  onPick: (key: PendingSortKey) => void;
}

export function SortMenu({ marked, onPick }: SortMenuProps) {
  const rootRef = useRef<HTMLDivElement>(null);
  const [open, setOpen] = useState(false);

  useEffect(() => {
    if (!open) return undefined;
    const closeOnOutsidePress = (event: MouseEvent) => {
      if (!rootRef.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", closeOnOutsidePress);
    return () => {
      document.removeEventListener("mousedown", closeOnOutsidePress);
    };
  }, [open]);

  return (
    <div className="sort-menu" ref={rootRef}>
      <IconButton
        label="Ordenar"
        aria-expanded={open}
        aria-haspopup="menu"
        icon={
          <svg
            width={18}
            height={18}
            viewBox="0 0 24 24"
            fill="none"
            stroke="currentColor"
            strokeWidth={2}
            aria-hidden="true"
          >
            <path d="M7 4v16M3 16l4 4 4-4M17 20V4M13 8l4-4 4 4" />
          </svg>
        }
        onClick={() => {
          setOpen((shown) => !shown);
        }}
      />
      {open && (
        <div className="sort-menu__popup" role="menu" aria-label="Ordenar por">
          <p className="sort-menu__title" aria-hidden="true">
            Ordenar por
          </p>
          {SORT_OPTIONS.map((option) => (
            <button
              key={option.key}
              type="button"
              role="menuitemradio"
              aria-checked={marked === option.key}
              className="sort-menu__option"
              onClick={() => {
                onPick(option.key);
                setOpen(false);
              }}
            >
              <span className="sort-menu__mark" aria-hidden="true">
                {marked === option.key ? "✓" : ""}
              </span>
              {option.label}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
