import type { ConnectionState } from "./connectionState";
import "./connectionIndicator.css";

const LABELS: Record<ConnectionState, string> = {
  connected: "Conectado",
  connecting: "Conectando…",
  offline: "Sem conexão",
};

/** A dot and a word telling whether live updates are arriving. */
export function ConnectionIndicator({ state }: { state: ConnectionState }) {
  return (
    <span className={`connection-indicator connection-indicator--${state}`} role="status">
      <span className="connection-indicator__dot" aria-hidden="true" />
      {LABELS[state]}
    </span>
  );
}
