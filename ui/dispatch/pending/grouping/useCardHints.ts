import { useState } from "react";
import { cardHints, keepEqualHints, type CardHint } from "../../grouping/cardHints";
import type { Order } from "../../records/types";

/**
 * The cards' nearby hints, worked out once per pending list; a hint that reads as before keeps
 * its object, so a reload renders only the cards whose hint changed.
 */
export function useCardHints(pending: readonly Order[]): ReadonlyMap<string, CardHint> {
  const [state, setState] = useState(() => ({ pending, hints: cardHints(pending) }));
  if (state.pending === pending) return state.hints;
  const next = { pending, hints: keepEqualHints(state.hints, cardHints(pending)) };
  setState(next);
  return next.hints;
}
