/**
 * Numbers overlapping loads so that only the answer of the newest one started is applied: an
 * older, slower load must never overwrite fresher data.
 */
export interface LoadSequence {
  /** Starts a load and returns its number. */
  start(): number;
  isLatest(ticket: number): boolean;
  /** Makes every load in flight stale (the data it would answer no longer applies). */
  invalidate(): void;
}

export function createLoadSequence(): LoadSequence {
  let latest = 0;
  return {
    start: () => ++latest,
    isLatest: (ticket) => ticket === latest,
    invalidate: () => {
      latest += 1;
    },
  };
}
