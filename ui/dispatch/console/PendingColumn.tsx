import { useCallback, useState } from "react";
import { OrderEntryDialog } from "../../orders/entry/OrderEntryDialog";
import { PendingPanel, type PendingPanelProps } from "../pending/PendingPanel";
import type { ConsolePanelProps } from "./consolePanelProps";

export type PendingColumnProps = ConsolePanelProps &
  Pick<PendingPanelProps, "selection" | "takeover" | "waitingSection" | "onHighlightChange">;

/** The left column: the pending orders panel with the page state it works on. */
export function PendingColumn(props: PendingColumnProps) {
  const { reload } = props;
  const [entryOpen, setEntryOpen] = useState(false);
  const openEntry = useCallback(() => {
    setEntryOpen(true);
  }, []);
  const closeEntry = useCallback(() => {
    setEntryOpen(false);
  }, []);
  // Also after a create that got no answer: the order may be there.
  const reloadAfterCreate = useCallback(() => {
    void reload();
  }, [reload]);
  return (
    <>
      <PendingPanel {...props} onOpenOrderEntry={openEntry} />
      {entryOpen && <OrderEntryDialog onClose={closeEntry} onCreated={reloadAfterCreate} />}
    </>
  );
}
