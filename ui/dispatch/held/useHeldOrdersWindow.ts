import { useCallback, useState } from "react";
import { needingDecision, type HeldOrder } from "./heldOrder";

/**
 * Whether the dashboard shows `HeldOrdersDialog`: opened by "Ver pedidos" or right after a shift
 * was opened with orders waiting, and closed by itself once none waits for a decision (a later
 * arrival does not open it again).
 */
export function useHeldOrdersWindow(held: readonly HeldOrder[]) {
  const [open, setOpen] = useState(false);
  const waiting = needingDecision(held).length > 0;
  if (open && !waiting) setOpen(false);
  const show = useCallback(() => {
    setOpen(true);
  }, []);
  const close = useCallback(() => {
    setOpen(false);
  }, []);
  /** After a shift was opened: the freshly read list decides. */
  const showIfWaiting = useCallback((list: readonly HeldOrder[]) => {
    if (needingDecision(list).length > 0) setOpen(true);
  }, []);
  return { open: open && waiting, show, close, showIfWaiting };
}
