import type { ActionRegistry } from "../../service/ActionRegistry";
import type { HeldMemory } from "./heldRules";

/** The registry's action names for a held order (keyed by its id). */
export const HELD_ACTION = {
  place: "release",
  discard: "discard",
  gestorAccepted: "gestor-accepted",
} as const;

/** The dialog's "Descartar todos" runs under this key of its registry. */
export const DISCARD_ALL_KEY = "discard-all";

type RegistryView = Pick<ActionRegistry, "doneAt" | "runningWhat">;

/** What the registry remembers of one held order now. */
export function heldMemory(registry: RegistryView, orderId: string): HeldMemory {
  return {
    acceptedAt: registry.doneAt(orderId, HELD_ACTION.gestorAccepted, false),
    placedAt: registry.doneAt(orderId, HELD_ACTION.place, false),
    discardedAt: registry.doneAt(orderId, HELD_ACTION.discard, false),
    running: registry.runningWhat(orderId),
  };
}
