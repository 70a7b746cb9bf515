import type { Confirm } from "../../frame/confirm/ConfirmProvider";
import type { ActionRegistry } from "../../service/ActionRegistry";
import type { HeldOrder } from "./heldOrder";
import { DISCARD_ALL_KEY, HELD_ACTION, heldMemory } from "./heldMemory";
import { blockedPlacementText, heldPlacement, placementMode } from "./heldRules";
import {
  discardAllConfirm,
  discardAllFailureText,
  discardConfirm,
  discardFailureText,
  placeNowConfirm,
  placingFailureText,
} from "./heldTexts";

export interface HeldActionDeps {
  confirm: Confirm;
  registry: ActionRegistry;
  /** POSTs to a held-order path without a body; the answer is not read. */
  post: (path: string) => Promise<unknown>;
  /** Sets (or, with "", clears) one order's error line. */
  setError: (orderId: string, text: string) => void;
  /** The screen reloads after every attempt, so a request that did land shows its effect. */
  onChanged: () => unknown;
}

const heldPath = (order: HeldOrder, action: string) =>
  `/order/held/${encodeURIComponent(order.id)}/${action}`;

/**
 * Places a held order (action `release`). An order that waited outside the shift goes in only by
 * its placement mode: unconfirmed, it is refused here without a request. `askFirst`: a scheduled
 * order placed before its time, which the operator confirms first.
 */
export async function placeHeldOrder(
  deps: HeldActionDeps,
  order: HeldOrder,
  askFirst = false,
): Promise<void> {
  const placement = heldPlacement(order);
  if (askFirst && !(await deps.confirm(placeNowConfirm(placement)))) return;
  const mode = placementMode(order, heldMemory(deps.registry, order.id));
  if (order.reason === "NO_SHIFT" && mode === "blocked") {
    deps.setError(order.id, blockedPlacementText(order));
    return;
  }
  deps.setError(order.id, "");
  const outcome = await deps.registry.run(order.id, HELD_ACTION.place, () =>
    deps.post(heldPath(order, "dispatch")),
  );
  if (outcome.status === "busy") return;
  if (outcome.status === "failed") {
    deps.setError(order.id, placingFailureText(outcome.error, placement));
  }
  await deps.onChanged();
}

/** Discards one held order (action `discard`) after the operator confirms with `title`. */
export async function discardHeldOrder(
  deps: HeldActionDeps,
  order: HeldOrder,
  title: string,
): Promise<void> {
  if (!(await deps.confirm(discardConfirm(title)))) return;
  deps.setError(order.id, "");
  const outcome = await deps.registry.run(order.id, HELD_ACTION.discard, () =>
    deps.post(heldPath(order, "discard")),
  );
  if (outcome.status === "busy") return;
  if (outcome.status === "failed") deps.setError(order.id, discardFailureText(outcome.error));
  await deps.onChanged();
}

/**
 * "Descartar todos" for the `count` orders listed; its error goes under the key `discard-all`.
 * It runs in the window's registry, so the window stays locked while it does.
 */
export async function discardAllHeld(deps: HeldActionDeps, count: number): Promise<void> {
  if (!(await deps.confirm(discardAllConfirm(count)))) return;
  deps.setError(DISCARD_ALL_KEY, "");
  const outcome = await deps.registry.run(DISCARD_ALL_KEY, DISCARD_ALL_KEY, () =>
    deps.post("/order/held/discard-all"),
  );
  if (outcome.status === "busy") return;
  if (outcome.status === "failed") {
    deps.setError(DISCARD_ALL_KEY, discardAllFailureText(outcome.error));
  }
  await deps.onChanged();
}
