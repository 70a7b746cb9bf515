import type { ActionRegistry } from "../../service/ActionRegistry";
import { CARD_ACTION, READY_LABEL, readyFailureText } from "./actionTexts";

export interface ReadyNoticeDeps {
  registry: Pick<ActionRegistry, "run">;
  /** POST /order/{id}/ifood-ready. */
  send: () => Promise<unknown>;
  /** Sets (or, with "", clears) the card's ready error line. */
  setError: (text: string) => void;
  /** Records the operator's tap for support. */
  recordTap: (label: string) => void;
  /** The page reloads whatever the outcome. */
  onChanged: () => unknown;
}

/** "Avisar pedido pronto": tells iFood the order is ready, once at a time per card. */
export async function sendReadyNotice(deps: ReadyNoticeDeps, orderId: string): Promise<void> {
  deps.recordTap(READY_LABEL);
  deps.setError("");
  const outcome = await deps.registry.run(orderId, CARD_ACTION.ready, deps.send);
  if (outcome.status === "busy") return;
  if (outcome.status === "failed") deps.setError(readyFailureText(outcome.error));
  await deps.onChanged();
}
