import { useEffect, useState, type ReactNode } from "react";
import { keepWindowReachable } from "./keepWindowReachable";
import { shellBridge } from "./mode";
import { listenWindowEvent, windowCommand } from "./windowBridge";
import "./titleBar.css";

/** Marks a whole subtree as a window drag area (handled by the shell's injected script). */
export const DRAG_AREA = { "data-zumbra-drag-region": "deep" } as const;

function WindowGlyph({ children }: { children: ReactNode }) {
  return (
    <svg
      width={12}
      height={12}
      viewBox="0 0 12 12"
      fill="none"
      stroke="currentColor"
      strokeWidth={1}
      aria-hidden="true"
      focusable="false"
    >
      {children}
    </svg>
  );
}

interface TitleBarProps {
  /** The version label, shown inside its own drag area. */
  versionSlot?: ReactNode;
  /** The "Atualizar agora" button, present only while an update is available. */
  updateSlot?: ReactNode;
}

/** The frameless window's own title bar; shell mode only. */
export function TitleBar({ versionSlot, updateSlot }: TitleBarProps) {
  const bridge = shellBridge();
  const [maximized, setMaximized] = useState(false);

  useEffect(() => {
    if (!bridge) return;
    let live = true;
    const readMaximized = () => {
      void bridge.invoke("windowIsMaximized").then((value) => {
        if (live) setMaximized(value === true);
      });
    };
    readMaximized();
    const stopResized = listenWindowEvent(bridge, "resized", readMaximized);
    const stopReachable = keepWindowReachable(bridge);
    return () => {
      live = false;
      stopResized();
      stopReachable();
    };
  }, [bridge]);

  if (!bridge) return null;
  return (
    <header className="window-title-bar">
      <div className="window-title-bar__drag" {...DRAG_AREA}>
        <svg
          className="window-title-bar__mark"
          width={20}
          height={20}
          viewBox="0 0 20 20"
          aria-hidden="true"
          focusable="false"
        >
          <path
            d="M4 5h12L6 15h10"
            fill="none"
            stroke="#fff"
            strokeWidth={2.5}
            strokeLinecap="round"
            strokeLinejoin="round"
          />
        </svg>
        <span className="window-title-bar__name">Zumbra</span>
      </div>
      <div className="window-title-bar__version" {...DRAG_AREA}>
        {versionSlot}
      </div>
      {updateSlot}
      <button
        type="button"
        className="window-title-bar__button"
        aria-label="Minimizar"
        onClick={() => {
          windowCommand(bridge, "windowMinimize");
        }}
      >
        <WindowGlyph>
          <path d="M1 6.5h10" />
        </WindowGlyph>
      </button>
      <button
        type="button"
        className="window-title-bar__button"
        aria-label={maximized ? "Restaurar" : "Maximizar"}
        onClick={() => {
          windowCommand(bridge, "windowToggleMaximize");
        }}
      >
        <WindowGlyph>
          {maximized ? (
            <>
              <rect x={2.5} y={4.5} width={7} height={7} />
              <path d="M4.5 4.5v-2h7v7h-2" />
            </>
          ) : (
            <rect x={2.5} y={2.5} width={8} height={8} />
          )}
        </WindowGlyph>
      </button>
      <button
        type="button"
        className="window-title-bar__button window-title-bar__button--close"
        aria-label="Fechar"
        onClick={() => {
          windowCommand(bridge, "windowClose");
        }}
      >
        <WindowGlyph>
          <path d="M1.5 1.5l9 9M10.5 1.5l-9 9" />
        </WindowGlyph>
      </button>
    </header>
  );
}
