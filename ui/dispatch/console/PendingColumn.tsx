import { Button } from "../../frame/controls/Button";
import { countDeliveryUnits } from "../records/deliveryUnits";
import { countNoun } from "../records/orderText";
import type { ConsolePanelProps } from "./consolePanelProps";
import { EmptyPane } from "./EmptyPane";

/** The left column: the pending orders of the shift. */
export function PendingColumn({ lists, dataStatus, onRetry }: ConsolePanelProps) {
  const count = countDeliveryUnits(lists.pendingOrders);
  return (
    <EmptyPane title="Pendentes">
      <div className="console-pane__status" aria-live="polite">
        {dataStatus === "loading" && <p>Carregando…</p>}
        {dataStatus === "error" && (
          <>
            <p role="alert">Não foi possível carregar os pedidos.</p>
            <Button size="small" variant="secondary" onClick={onRetry}>
              Tentar novamente
            </Button>
          </>
        )}
        {dataStatus === "ready" && (
          <p data-testid="pending-count">{countNoun(count, "entrega", "entregas")}</p>
        )}
      </div>
    </EmptyPane>
  );
}
