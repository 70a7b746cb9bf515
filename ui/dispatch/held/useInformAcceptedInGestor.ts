import { useConfirm } from "../../frame/confirm/ConfirmProvider";
import type { ActionRegistry } from "../../service/ActionRegistry";
import { informAcceptedInGestor } from "./informAcceptedInGestor";
import { useErrorLines } from "./useErrorLines";

/**
 * The screen's one "Já aceitei no Gestor" over its registry: `inform(key, send)` asks, sends and
 * reloads; `errorOf(key)` is the order's error line.
 */
export function useInformAcceptedInGestor(registry: ActionRegistry, onChanged: () => unknown) {
  const confirm = useConfirm();
  const errors = useErrorLines();
  return {
    inform: (key: string, send: () => Promise<unknown>) =>
      informAcceptedInGestor({ confirm, registry, setError: errors.set, onChanged }, key, send),
    errorOf: errors.of,
  };
}
