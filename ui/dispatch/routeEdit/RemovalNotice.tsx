import { StatusPill } from "../pending/card/StatusPill";
import type { RemovalRow } from "./removalTexts";
import "./routeEdit.css";

/** The orders leaving a courier's route, one row each: removals from a route and undone routes. */
export function RemovalNotice({ rows }: { rows: readonly RemovalRow[] }) {
  return (
    <ul className="removal-notice">
      {rows.map((row) => (
        <li key={row.id} className="removal-notice__row">
          {row.hasProblem && <StatusPill tone="problem">Problema aberto</StatusPill>}
          <span className="removal-notice__reference">{row.reference}</span>
          <span>{row.address}</span>
          {row.neighbourhood !== null && (
            <span className="removal-notice__neighbourhood">{row.neighbourhood}</span>
          )}
        </li>
      ))}
    </ul>
  );
}
