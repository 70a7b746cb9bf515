import type { ReactNode } from "react";
import type { Order } from "../records/types";

/**
 * Another flow borrowing the pending panel (editing a route): the panel keeps its header and
 * search, shows `list(matches)` instead of its cards and `footer` instead of its own footer.
 * `matches` tells whether an order passes the panel's search.
 */
export interface PanelTakeover {
  list(matches: (order: Order) => boolean): ReactNode;
  footer: ReactNode;
}
