import { PendingPanel } from "../pending/PendingPanel";
import type { ConsolePanelProps } from "./consolePanelProps";

/** The left column: the pending orders panel with the page state it works on. */
export function PendingColumn(props: ConsolePanelProps) {
  return <PendingPanel {...props} />;
}
