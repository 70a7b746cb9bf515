import { useLayoutEffect, useRef, useState } from "react";
import type { CardActions } from "./OrderCard";

/**
 * One object of card actions for the panel's whole life, each calling the panel's latest
 * handlers: cards that skip a render still act on the current lists and selection.
 */
export function useCardActions(latest: CardActions): CardActions {
  const current = useRef(latest);
  useLayoutEffect(() => {
    current.current = latest;
  });
  const [stable] = useState<CardActions>(() => ({
    toggleSelected: (orderId) => {
      current.current.toggleSelected(orderId);
    },
    toggleMenu: (orderId) => {
      current.current.toggleMenu(orderId);
    },
    closeMenu: () => {
      current.current.closeMenu();
    },
    chooseMenuItem: (order, item) => {
      current.current.chooseMenuItem(order, item);
    },
    dismiss: (orderId) => {
      current.current.dismiss(orderId);
    },
    startGrouping: (orderId) => {
      current.current.startGrouping(orderId);
    },
    ungroup: (groupId) => {
      current.current.ungroup(groupId);
    },
  }));
  return stable;
}
