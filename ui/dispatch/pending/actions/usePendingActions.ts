import { useCallback, useState } from "react";
import { useConfirm } from "../../../frame/confirm/ConfirmProvider";
import { supportTrail } from "../../../frame/supportTrail";
import type { ActionRegistry } from "../../../service/ActionRegistry";
import { api } from "../../../service/api";
import type { FreeMotoboy, Order } from "../../records/types";
import {
  actionFailureText,
  BUILD_ROUTE_TEXTS,
  DISMISS_TEXTS,
  isNoAnswer,
  PICKED_UP_TEXTS,
  type ActionTexts,
} from "./failureTexts";
import { cancellationRequestConfirm } from "./routeBuildConfirm";

/** The key under which a route build runs in the page's registry. */
export const ROUTE_BUILD_KEY = "route-build";

interface PendingActionDeps {
  registry: ActionRegistry;
  reload: () => Promise<void> | void;
  showFailureNotice: (title: string, error: unknown) => Promise<void> | void;
  shiftId: string;
}

const orderPath = (id: string, action: string) => `/order/${encodeURIComponent(id)}/${action}`;

/** The panel's writes. Each runs once at a time per order and reloads the data when it ends. */
export function usePendingActions({
  registry,
  reload,
  showFailureNotice,
  shiftId,
}: PendingActionDeps) {
  const confirm = useConfirm();
  const [buildError, setBuildError] = useState<string | null>(null);

  const runOrderWrite = useCallback(
    async (orderId: string, what: string, texts: ActionTexts) => {
      const outcome = await registry.run(orderId, what, () => api.patch(orderPath(orderId, what)));
      if (outcome.status === "ok") await reload();
      // The notice reloads first, so an action that got no answer shows whether it happened.
      else if (outcome.status === "failed") {
        await showFailureNotice(texts.title, new Error(actionFailureText(outcome.error, texts)));
      }
    },
    [registry, reload, showFailureNotice],
  );

  const markPickedUp = useCallback(
    async (orderId: string) => {
      const confirmed = await confirm({
        title: "Marcar como retirada?",
        message: "Retirada pelo cliente. O pedido sai do painel, mas continua registrado.",
        confirmLabel: "Marcar retirada",
        risk: "routine",
      });
      if (confirmed) await runOrderWrite(orderId, "picked-up", PICKED_UP_TEXTS);
    },
    [confirm, runOrderWrite],
  );

  const dismissCancelled = useCallback(
    (orderId: string) => runOrderWrite(orderId, "dismiss-cancelled", DISMISS_TEXTS),
    [runOrderWrite],
  );

  /**
   * Builds a route with the chosen courier from the selection as it stands once any question is
   * answered (reloads may change it meanwhile). True when the route was built.
   */
  const buildRoute = useCallback(
    async (courier: FreeMotoboy, selectedOrders: () => readonly Order[]): Promise<boolean> => {
      supportTrail.tap("Montar rota");
      const question = cancellationRequestConfirm(selectedOrders());
      if (question !== null && !(await confirm(question))) return false;
      const orderIds = selectedOrders().map((order) => order.id);
      if (orderIds.length === 0) return false;
      setBuildError(null);
      const outcome = await registry.run(ROUTE_BUILD_KEY, "build", () =>
        api.post("/route", { shiftId, orderIds, motoboyId: courier.id }),
      );
      if (outcome.status === "ok") {
        await reload();
        return true;
      }
      if (outcome.status === "failed") {
        setBuildError(actionFailureText(outcome.error, BUILD_ROUTE_TEXTS));
        if (isNoAnswer(outcome.error)) await reload();
      }
      return false;
    },
    [confirm, registry, reload, shiftId],
  );

  return {
    markPickedUp,
    dismissCancelled,
    buildRoute,
    buildError,
    clearBuildError: useCallback(() => {
      setBuildError(null);
    }, []),
  };
}
