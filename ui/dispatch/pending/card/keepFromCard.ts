import type { MouseEvent } from "react";

/** A click on a card's own control must not also toggle the card it sits on. */
export const keepFromCard = (event: MouseEvent) => {
  event.stopPropagation();
};
