import type { Confirm } from "../../frame/confirm/ConfirmProvider";
import type { ActionRegistry } from "../../service/ActionRegistry";
import { GESTOR_ACCEPT_CONFIRM, GESTOR_ACCEPT_TIMEOUT_MS } from "../banners/waitingConfirmation";
import { HELD_ACTION } from "./heldMemory";
import { gestorAcceptFailureText } from "./heldTexts";

/** The statement is given 45 s, longer than the usual request limit. */
export { GESTOR_ACCEPT_TIMEOUT_MS };

export interface InformAcceptedDeps {
  confirm: Confirm;
  registry: ActionRegistry;
  /** Sets (or, with "", clears) the statement's error line of one order. */
  setError: (key: string, text: string) => void;
  /** The screen reloads what it shows, whatever the outcome. */
  onChanged: () => unknown;
}

/**
 * "Já aceitei no Gestor": after the operator confirms, tells the service the order was accepted
 * in iFood's Gestor (`send`, the screen's own request) as action `gestor-accepted` of `key`.
 * A second statement while one of the order's actions runs does nothing.
 */
export async function informAcceptedInGestor(
  deps: InformAcceptedDeps,
  key: string,
  send: () => Promise<unknown>,
): Promise<void> {
  if (!(await deps.confirm({ ...GESTOR_ACCEPT_CONFIRM, risk: "routine" }))) return;
  deps.setError(key, "");
  const outcome = await deps.registry.run(key, HELD_ACTION.gestorAccepted, send);
  if (outcome.status === "busy") return;
  if (outcome.status === "failed") deps.setError(key, gestorAcceptFailureText(outcome.error));
  await deps.onChanged();
}
