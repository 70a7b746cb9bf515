import { useConfirm } from "../../frame/confirm/ConfirmProvider";
import type { ActionRegistry } from "../../service/ActionRegistry";
import { api } from "../../service/api";
import {
  discardAllHeld,
  discardHeldOrder,
  placeHeldOrder,
  type HeldActionDeps,
} from "./heldActions";
import type { HeldOrder } from "./heldOrder";
import { GESTOR_ACCEPT_TIMEOUT_MS } from "./informAcceptedInGestor";
import { useErrorLines } from "./useErrorLines";
import { useInformAcceptedInGestor } from "./useInformAcceptedInGestor";

const postWithoutBody = (path: string) => api.post(path);

const sendGestorAccepted = (order: HeldOrder) => () =>
  api.post(`/order/held/${encodeURIComponent(order.id)}/gestor-accepted`, undefined, {
    timeoutMs: GESTOR_ACCEPT_TIMEOUT_MS,
  });

/**
 * The held-order actions of one screen over its registry: placing, discarding, "Descartar todos"
 * and "Já aceitei no Gestor", each with its error lines kept per order.
 */
export function useHeldOrderActions(registry: ActionRegistry, onChanged: () => unknown) {
  const confirm = useConfirm();
  const errors = useErrorLines();
  const gestor = useInformAcceptedInGestor(registry, onChanged);
  const deps: HeldActionDeps = {
    confirm,
    registry,
    post: postWithoutBody,
    setError: errors.set,
    onChanged,
  };
  return {
    place: (order: HeldOrder, askFirst = false) => placeHeldOrder(deps, order, askFirst),
    discard: (order: HeldOrder, title: string) => discardHeldOrder(deps, order, title),
    discardAll: (count: number) => discardAllHeld(deps, count),
    informAccepted: (order: HeldOrder) => gestor.inform(order.id, sendGestorAccepted(order)),
    /** The order's placing or discarding failure; `discard-all` for "Descartar todos". */
    errorOf: errors.of,
    acceptErrorOf: gestor.errorOf,
  };
}
