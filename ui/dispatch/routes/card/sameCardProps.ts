// Route cards are memoised: a reload keeps the objects of unchanged routes and their orders, so
// a card redraws only when something it shows changed.

function sameIds(a: ReadonlySet<unknown>, b: ReadonlySet<unknown>): boolean {
  if (a.size !== b.size) return false;
  for (const id of a) if (!b.has(id)) return false;
  return true;
}

/**
 * Props equal one by one; sets equal by their members, since the ids of orders with an open
 * problem are a new set after every reload even when no problem changed.
 */
export function sameCardProps<P extends object>(before: P, after: P): boolean {
  const first = before as Record<string, unknown>;
  const second = after as Record<string, unknown>;
  const keys = Object.keys(first);
  if (keys.length !== Object.keys(second).length) return false;
  return keys.every((key) => {
    const a = first[key];
    const b = second[key];
    if (Object.is(a, b)) return true;
    return a instanceof Set && b instanceof Set && sameIds(a, b);
  });
}
