import { PendingPanel, type PendingPanelProps } from "../pending/PendingPanel";
import type { ConsolePanelProps } from "./consolePanelProps";

export type PendingColumnProps = ConsolePanelProps &
  Pick<PendingPanelProps, "selection" | "takeover" | "waitingSection" | "onHighlightChange">;

/** The left column: the pending orders panel with the page state it works on. */
export function PendingColumn(props: PendingColumnProps) {
  return <PendingPanel {...props} />;
}
