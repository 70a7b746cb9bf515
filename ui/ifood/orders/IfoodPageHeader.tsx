import { Link } from "react-router-dom";
import { ConnectionIndicator } from "../../service/ConnectionIndicator";
import type { ConnectionState } from "../../service/connectionState";

/** "Pedidos iFood", whether live updates arrive, and the way back to the dashboard. */
export function IfoodPageHeader({
  connection,
  loading,
}: {
  connection: ConnectionState;
  loading: boolean;
}) {
  return (
    <header className="ifood-page__header">
      <h1 className="ifood-page__title">Pedidos iFood</h1>
      <ConnectionIndicator state={connection} />
      {loading && <span className="ifood-page__updating">Atualizando…</span>}
      <Link className="ifood-page__back" to="/dashboard">
        Voltar ao painel
      </Link>
    </header>
  );
}
