import type { RefObject } from "react";
import { Tooltip } from "../../../frame/controls/Tooltip";

export interface DotsMenuButtonProps {
  /** Tooltip. */
  tooltip: string;
  /** Accessible name, when it says more than the tooltip. */
  label?: string;
  expanded: boolean;
  anchorRef: RefObject<HTMLSpanElement | null>;
  onPress: () => void;
}

/** The "⋯" button that opens a floating menu. */
export function DotsMenuButton({
  tooltip,
  label,
  expanded,
  anchorRef,
  onPress,
}: DotsMenuButtonProps) {
  return (
    <span ref={anchorRef} className="dots-menu-button">
      <Tooltip label={tooltip}>
        <button
          type="button"
          className="icon-button icon-button--normal"
          aria-label={label ?? tooltip}
          aria-haspopup="menu"
          aria-expanded={expanded}
          onClick={(event) => {
            event.stopPropagation();
            onPress();
          }}
        >
          <span aria-hidden="true">⋯</span>
        </button>
      </Tooltip>
    </span>
  );
}
