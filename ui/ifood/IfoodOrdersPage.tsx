import { OpenDisputesBanner } from "../dispatch/banners/OpenDisputesBanner";
import { chooseFace } from "../dispatch/data/faces";
import { useCurrentShift } from "../dispatch/data/useCurrentShift";
import { useShiftWatcher } from "../dispatch/data/useShiftWatcher";
import { useActionRegistry } from "../service/useActionRegistry";
import { useConnectionState } from "../service/useConnectionState";
import { useRealtimeChannel } from "../service/useRealtimeChannel";
import { IfoodOrdersBoard } from "./orders/IfoodOrdersBoard";
import { IfoodPageHeader } from "./orders/IfoodPageHeader";
import { NoShiftView, ShiftLoadFailedCard } from "./orders/ShiftStateCards";
import { useIfoodOrdersData } from "./orders/useIfoodOrdersData";
import "../dispatch/banners/banners.css";
import "./orders/ifoodOrders.css";

export const OFFLINE_BANNER_TEXT =
  "Sem conexão com o servidor. Os pedidos continuam visíveis, mas as mudanças de etapa só chegam quando a conexão voltar.";

/** `/pedidos-ifood`: the shift's iFood orders by stage, with the selected order's details. */
export function IfoodOrdersPage() {
  const registry = useActionRegistry();
  const currentShift = useCurrentShift();
  const { shift, loading: shiftLoading, loadError } = currentShift.state;
  const face = chooseFace({ shiftLoading, shift, loadError });
  useShiftWatcher(currentShift.read, face === "load-error");
  const data = useIfoodOrdersData(shift?.id ?? null);
  const reload = () => void data.reload();
  const connected = useRealtimeChannel({
    connect: reload,
    new_order: reload,
    dashboard_updated: reload,
    held_updated: reload,
  });
  const connection = useConnectionState(connected);

  if (face === "loading") {
    return (
      <div className="ifood-page ifood-page--centred" aria-busy="true">
        <p>Carregando…</p>
      </div>
    );
  }

  return (
    <div className="ifood-page">
      <IfoodPageHeader connection={connection} loading={face === "console" && data.loading} />
      <OpenDisputesBanner />
      {face === "load-error" && (
        <ShiftLoadFailedCard
          error={loadError}
          retrying={registry.isRunning("shift")}
          onRetry={() => void registry.run("shift", "retry", () => currentShift.read("refresh"))}
        />
      )}
      {face === "pre-open" && <NoShiftView />}
      {face === "console" && (
        <>
          {connection === "offline" && (
            <div className="banner banner--warning" role="status">
              {OFFLINE_BANNER_TEXT}
            </div>
          )}
          {data.error !== "" && (
            <div className="banner banner--danger" role="alert">
              {data.error}
            </div>
          )}
          <IfoodOrdersBoard data={data} connected={connected} />
        </>
      )}
    </div>
  );
}
