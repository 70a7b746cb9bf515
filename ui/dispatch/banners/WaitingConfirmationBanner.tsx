import { useEffect, useState } from "react";
import { Link } from "react-router-dom";
import { useConfirm } from "../../frame/confirm/ConfirmProvider";
import { Button } from "../../frame/controls/Button";
import type { ActionRegistry } from "../../service/ActionRegistry";
import { api } from "../../service/api";
import {
  GESTOR_ACCEPT_CONFIRM,
  GESTOR_ACCEPT_TIMEOUT_MS,
  gestorAcceptErrorText,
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
  const confirm = useConfirm();
  const now = useWaitingNow(waiting);
  const [errors, setErrors] = useState<Record<string, string>>({});
  const shown = visibleWaitingOrders(
    waiting,
    now,
    (id) => registry.doneAt(id, "gestor-accepted", false) !== undefined,
  );
  if (shown.length === 0) return null;
  const [only] = shown;

  const declareAccepted = async (orderId: string) => {
    if (!(await confirm({ ...GESTOR_ACCEPT_CONFIRM, risk: "routine" }))) return;
    setErrors((previous) => ({ ...previous, [orderId]: "" }));
    const outcome = await registry.run(orderId, "gestor-accepted", () =>
      api.post(`/order/${encodeURIComponent(orderId)}/gestor-accepted`, undefined, {
        timeoutMs: GESTOR_ACCEPT_TIMEOUT_MS,
      }),
    );
    if (outcome.status === "busy") return;
    if (outcome.status === "failed") {
      setErrors((previous) => ({ ...previous, [orderId]: gestorAcceptErrorText(outcome.error) }));
    }
    await reload();
  };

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
            onClick={() => void declareAccepted(only.id)}
          >
            {registry.isRunning(only.id) ? "Informando…" : "Já aceitei no Gestor"}
          </Button>
          {(errors[only.id] ?? "") !== "" && (
            <p className="banner__error" role="alert">
              {errors[only.id]}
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
