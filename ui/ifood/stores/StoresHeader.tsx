import { Link } from "react-router-dom";
import { Button } from "../../frame/controls/Button";
import { ConnectionIndicator } from "../../service/ConnectionIndicator";
import { useConnectionState } from "../../service/useConnectionState";
import { useRealtimeChannel } from "../../service/useRealtimeChannel";

export interface StoresHeaderProps {
  refreshing: boolean;
  onRefresh: () => void;
}

/** "Lojas do iFood", whether live updates arrive, "Atualizar" and the way back. */
export function StoresHeader({ refreshing, onRefresh }: StoresHeaderProps) {
  // The channel is connected while the page is shown only for this indicator.
  const connection = useConnectionState(useRealtimeChannel());
  return (
    <header className="stores-header">
      <h1 className="stores-header__title">Lojas do iFood</h1>
      <ConnectionIndicator state={connection} />
      {refreshing && <span className="stores-header__refreshing">Atualizando…</span>}
      <div className="stores-header__actions">
        <Button variant="secondary" size="small" disabled={refreshing} onClick={onRefresh}>
          Atualizar
        </Button>
        <Link className="stores-header__back" to="/dashboard">
          Voltar ao painel
        </Link>
      </div>
    </header>
  );
}
