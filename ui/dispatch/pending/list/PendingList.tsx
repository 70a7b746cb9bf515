import { Button } from "../../../frame/controls/Button";
import type { DataStatus } from "../../data/dashboardData";

/** What the list shows instead of cards: loading, a failed load, or nothing pending. */
export function PendingListState({
  dataStatus,
  onRetry,
  waitingRoutes,
}: {
  dataStatus: DataStatus;
  onRetry: () => void;
  waitingRoutes: boolean;
}) {
  if (dataStatus === "loading") return <p className="pending-list__note">Carregando…</p>;
  if (dataStatus === "error") {
    return (
      <div className="pending-list__note">
        <p role="alert">Não foi possível carregar.</p>
        <Button variant="secondary" size="small" onClick={onRetry}>
          Tentar novamente
        </Button>
      </div>
    );
  }
  if (waitingRoutes) return <p className="pending-list__note">Nenhum pedido pendente.</p>;
  return (
    <div className="pending-list__empty">
      <svg
        width={56}
        height={56}
        viewBox="0 0 24 24"
        fill="none"
        stroke="currentColor"
        strokeWidth={1.2}
        aria-hidden="true"
      >
        <rect x="4" y="3" width="16" height="18" rx="2" />
        <path d="M8 8h8M8 12h8M8 16h5" />
      </svg>
      <p>Nenhum pedido pendente.</p>
      <p className="pending-list__hint">Pedidos novos aparecem aqui automaticamente.</p>
    </div>
  );
}
