import { useState, type ReactNode } from "react";
import { useConfirm } from "../confirm/ConfirmProvider";
import { shellBridge } from "../mode";
import { ResizeEdges } from "../ResizeEdges";
import { TitleBar } from "../TitleBar";
import { showsScreens } from "./gatePhase";
import { UpdateContext } from "./updateContext";
import { UpdateNowButton } from "./UpdateNowButton";
import { UpdateOverlay } from "./UpdateOverlay";
import { shellUpdater, type Updater } from "./updaterBridge";
import type { UpdateFailureLog } from "./updateErrorText";
import { useUpdateGate } from "./useUpdateGate";
import { VersionLabel } from "./VersionLabel";
import "./updateGate.css";

function pageUpdater(): Updater | null {
  const bridge = shellBridge();
  return bridge ? shellUpdater(bridge) : null;
}

export interface UpdateGateProps {
  children: ReactNode;
  /** The shell's updater; none in browser mode. */
  updater?: Updater | null;
  now?: () => Date;
  log?: UpdateFailureLog;
}

/**
 * The window's header (title bar and resize edges) over the routed screens, which are mounted
 * only once the start-up update check has ended; the update notices cover them meanwhile.
 */
export function UpdateGate({ children, updater, now, log }: UpdateGateProps) {
  const [chosenUpdater] = useState(() => (updater === undefined ? pageUpdater() : updater));
  const confirm = useConfirm();
  const { phase, status, backToPanel } = useUpdateGate({
    updater: chosenUpdater,
    confirm,
    now,
    log,
  });
  return (
    <UpdateContext value={status}>
      <div className="app">
        <TitleBar versionSlot={<VersionLabel />} updateSlot={<UpdateNowButton />} />
        <div className="app-content">{showsScreens(phase) && children}</div>
        <UpdateOverlay phase={phase} onBack={backToPanel} />
        <div className="window-edges-layer">
          <ResizeEdges />
        </div>
      </div>
    </UpdateContext>
  );
}
