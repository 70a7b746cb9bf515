import { useEffect, useState } from "react";
import { Link } from "react-router-dom";
import { Button } from "../../frame/controls/Button";
import type { ActionRegistry } from "../../service/ActionRegistry";
import { api } from "../../service/api";
import { HELD_ACTION } from "../held/heldMemory";
import { useInformAcceptedInGestor } from "../held/useInformAcceptedInGestor";
import {
  GESTOR_ACCEPT_TIMEOUT_MS,
  nextWakeAt,
  visibleWaitingOrders,
  waitingConfirmationText,
  type WaitingOrder,
} from "./waitingConfirmation";

export interface WaitingConfirmationBannerProps {
  waiting: readonly WaitingOrder[];
  registry: ActionRegistry;
  connected: boolean;
  reload: () => Promise<void>;
}

/** The statement for an order of the shift (a held order has a route of its own). */
const sendGestorAccepted = (orderId: string) => () =>
  api.post(`/order/${encodeURIComponent(orderId)}/gestor-accepted`, undefined, {
    timeoutMs: GESTOR_ACCEPT_TIMEOUT_MS,
  });

/** Wakes when the next waiting order passes its 120 s, so it is listed on time without polling. */
function useWaitingNow(waiting: readonly WaitingOrder[]): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const wake = nextWakeAt(waiting, now);
    if (wake === null) return undefined;
    const timer = setTimeout(() => {
      setNow(Date.now());
    }, wake - now);
    return () => {
      clearTimeout(timer);
    };
  }, [waiting, now]);
  return now;
}

/** iFood orders still waiting for their confirmation in the Gestor after two minutes. */
export function WaitingConfirmationBanner({
  waiting,
  registry,
  connected,
  reload,
}: WaitingConfirmationBannerProps) {
  const now = useWaitingNow(waiting);
  const gestor = useInformAcceptedInGestor(registry, reload);
  const shown = visibleWaitingOrders(
    waiting,
    now,
    (id) => registry.doneAt(id, HELD_ACTION.gestorAccepted, false) !== undefined,
  );
  if (shown.length === 0) return null;
  const [only] = shown;

  return (
    <div className="banner banner--warning" role="status">
      <span className="banner__text">{waitingConfirmationText(shown)}</span>
      {shown.length === 1 && only !== undefined ? (
        <>
          <Button
            size="small"
            variant="caution"
            loading={registry.isRunning(only.id)}
            disabled={!connected}
            onClick={() => void gestor.inform(only.id, sendGestorAccepted(only.id))}
          >
            {registry.isRunning(only.id) ? "Informando…" : "Já aceitei no Gestor"}
          </Button>
          {gestor.errorOf(only.id) !== "" && (
            <p className="banner__error" role="alert">
              {gestor.errorOf(only.id)}
            </p>
          )}
        </>
      ) : (
        <Link className="banner__link" to="/pedidos-ifood">
          Pedidos iFood
        </Link>
      )}
    </div>
  );
}
