import { Tooltip } from "../controls/Tooltip";
import { useUpdateStatus } from "./updateContext";
import "./updateGate.css";

/** "Versão x.y.z" in the title bar; its tooltip tells the result of the last update check. */
export function VersionLabel() {
  const { runningVersion, versionDetail } = useUpdateStatus();
  if (runningVersion === null) return null;
  const label = <span className="version-label">Versão {runningVersion}</span>;
  if (versionDetail === null) return label;
  return <Tooltip label={versionDetail}>{label}</Tooltip>;
}
