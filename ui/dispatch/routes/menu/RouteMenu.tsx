import { useRef } from "react";
import { DotsMenuButton } from "./DotsMenuButton";
import { FloatingMenu, type FloatingMenuItem } from "./FloatingMenu";
import type { MenuSide } from "./floatingMenuPlace";
import type { RouteMenuKey } from "./routeMenuItems";

export interface RouteMenuProps {
  /** Accessible name of the button. */
  label: string;
  items: readonly FloatingMenuItem<RouteMenuKey>[];
  side: MenuSide;
  open: boolean;
  /** Opens or closes the menu (the owner ignores it while the channel is not connected). */
  onToggle: () => void;
  onClose: () => void;
  onChoose: (key: RouteMenuKey) => void;
}

/** A route's "⋯" button and its menu. */
export function RouteMenu(props: RouteMenuProps) {
  const anchorRef = useRef<HTMLSpanElement>(null);
  return (
    <>
      <DotsMenuButton
        tooltip="Menu da rota"
        label={props.label}
        expanded={props.open}
        anchorRef={anchorRef}
        onPress={props.onToggle}
      />
      {props.open && (
        <FloatingMenu
          label="Menu da rota"
          items={props.items}
          anchorRef={anchorRef}
          side={props.side}
          onChoose={props.onChoose}
          onClose={props.onClose}
        />
      )}
    </>
  );
}
