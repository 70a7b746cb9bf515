import { useLiveList } from "../data/useLiveList";
import { normalizeHeldOrders, type HeldOrder } from "./heldOrder";

export interface HeldOrdersHandle {
  held: HeldOrder[];
  /** Re-reads the list; resolves with the list in force afterwards. */
  reload: () => Promise<HeldOrder[]>;
}

const EVENTS = ["held_updated", "connect"] as const;

/** The held list: read at start and on `held_updated` and connect; a failed read keeps it. */
export function useHeldOrders(): HeldOrdersHandle {
  const { list, reload } = useLiveList("/order/held", normalizeHeldOrders, EVENTS);
  return { held: list, reload };
}
