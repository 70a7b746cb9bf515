import type { ReactNode } from "react";
import { ConnectionIndicator } from "../../service/ConnectionIndicator";
import {
  ShiftScheduleList,
  type ShiftScheduleListProps,
} from "../../shift/schedule/ShiftScheduleList";
import type { ConnectionState } from "../../service/connectionState";
import {
  ReconciliationButton,
  type ReconciliationButtonProps,
} from "../../shift/reconciliation/ReconciliationButton";
import { HeaderNavigation } from "./HeaderNavigation";
import type { IfoodPillState } from "./ifoodStatus";
import { IfoodStatusPill } from "./IfoodStatusPill";
import type { Viewer } from "./useViewer";
import { ViewerAndLogout } from "./ViewerAndLogout";
import "./header.css";

export interface DashboardHeaderProps {
  storeName: string | null;
  connection: ConnectionState;
  ifoodStatus: IfoodPillState;
  /** A reload runs after the data was ready once. */
  updating: boolean;
  refreshing: boolean;
  onRefresh: () => void;
  viewer: Viewer;
  /** "Conferência" and its dot. */
  reconciliation: ReconciliationButtonProps;
  /** "Fechar turno". */
  closeShift: ReactNode;
  /** The shift's couriers, at the header's right end. */
  schedule: ShiftScheduleListProps;
}

/** The open console's header, left to right. */
export function DashboardHeader({
  storeName,
  connection,
  ifoodStatus,
  updating,
  refreshing,
  onRefresh,
  viewer,
  reconciliation,
  closeShift,
  schedule,
}: DashboardHeaderProps) {
  return (
    <header className="dashboard-header">
      <div className="dashboard-header__status">
        {storeName !== null && (
          <span className="dashboard-header__store dashboard-header__store--wide">{storeName}</span>
        )}
        <ConnectionIndicator state={connection} />
        <IfoodStatusPill state={ifoodStatus} />
      </div>
      <div className="dashboard-header__actions">
        {updating && <span className="dashboard-header__updating">Atualizando…</span>}
        <HeaderNavigation refreshing={refreshing} onRefresh={onRefresh} />
        <ReconciliationButton {...reconciliation} />
        {closeShift}
        <ViewerAndLogout viewer={viewer} />
        <ShiftScheduleList {...schedule} />
      </div>
    </header>
  );
}
