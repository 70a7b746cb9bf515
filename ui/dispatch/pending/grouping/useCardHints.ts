import { useState } from "react";
import { cardHints, keepEqualHints, type CardHint } from "../../grouping/cardHints";
import type { Order } from "../../records/types";

type Hints = ReadonlyMap<string, CardHint>;

/**
 * Remembers the hints of the last pending list it was asked about. A new list gets new hints, but
 * a hint that reads as before keeps its object, so a reload renders only the cards whose hint
 * changed; the same list gets the same map.
 */
export function createHintsKeeper(): (pending: readonly Order[]) => Hints {
  let last: { pending: readonly Order[]; hints: Hints } | null = null;
  return (pending) => {
    if (last?.pending === pending) return last.hints;
    const fresh = cardHints(pending);
    const hints = last === null ? fresh : keepEqualHints(last.hints, fresh);
    last = { pending, hints };
    return hints;
  };
}

/**
 * The cards' nearby hints, worked out once per pending list. Read during render without a state
 * update, so a new list costs the panel no extra render pass.
 */
export function useCardHints(pending: readonly Order[]): Hints {
  const [hintsFor] = useState(createHintsKeeper);
  return hintsFor(pending);
}
