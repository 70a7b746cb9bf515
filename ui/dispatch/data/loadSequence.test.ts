import { describe, expect, it } from "vitest";
import { createLoadSequence } from "./loadSequence";

describe("load sequence", () => {
  it("counts only the newest load started, and none after an invalidation", () => {
    const sequence = createLoadSequence();
    const first = sequence.start();
    const second = sequence.start();
    expect([sequence.isLatest(first), sequence.isLatest(second)]).toEqual([false, true]);
    sequence.invalidate();
    expect(sequence.isLatest(second)).toBe(false);
  });
});
