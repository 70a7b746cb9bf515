import { shellBridge } from "./mode";
import { windowCommand } from "./windowBridge";
import "./titleBar.css";

export const RESIZE_DIRECTIONS = [
  "North",
  "South",
  "West",
  "East",
  "NorthWest",
  "NorthEast",
  "SouthWest",
  "SouthEast",
] as const;

/** Eight invisible zones along the frameless window's border that start a native resize. */
export function ResizeEdges() {
  const bridge = shellBridge();
  if (!bridge) return null;
  return (
    <div className="resize-edges" aria-hidden="true">
      {RESIZE_DIRECTIONS.map((direction) => (
        <div
          key={direction}
          className={`resize-edge resize-edge--${direction}`}
          data-direction={direction}
          onMouseDown={(event) => {
            if (event.button !== 0) return;
            event.preventDefault();
            windowCommand(bridge, "windowStartResize", { direction });
          }}
        />
      ))}
    </div>
  );
}
