import { usePageClock } from "../../dispatch/data/usePageClock";
import { useHeldOrders } from "../../dispatch/held/useHeldOrders";
import { HeldOrdersList } from "../../dispatch/preopen/HeldOrdersList";
import { Button } from "../../frame/controls/Button";
import "../../dispatch/preopen/preopen.css";

/** The current shift could not be read: why, and a retry (one at a time). */
export function ShiftLoadFailedCard({
  error,
  retrying,
  onRetry,
}: {
  error: string;
  retrying: boolean;
  onRetry: () => void;
}) {
  return (
    <div className="ifood-page__card ifood-page__card--centred">
      <h2 className="ifood-page__card-title">Não foi possível carregar o turno</h2>
      <p role="alert">{error}</p>
      <Button loading={retrying} onClick={onRetry}>
        {retrying ? "Tentando…" : "Tentar novamente"}
      </Button>
    </div>
  );
}

/** No shift is open: the iFood orders the service holds until one is. */
export function NoShiftView() {
  const { held } = useHeldOrders();
  const now = usePageClock();
  return (
    <>
      <div className="ifood-page__card">
        <p>Nenhum turno aberto para esta loja.</p>
      </div>
      <HeldOrdersList held={held} now={now} />
    </>
  );
}
