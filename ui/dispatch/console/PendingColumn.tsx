import { PendingPanel } from "../pending/PendingPanel";
import type { AssignSelection } from "../pending/selection/useAssignSelection";
import type { ConsolePanelProps } from "./consolePanelProps";

/** The left column: the pending orders panel with the page state it works on. */
export function PendingColumn(props: ConsolePanelProps & { selection: AssignSelection }) {
  return <PendingPanel {...props} />;
}
