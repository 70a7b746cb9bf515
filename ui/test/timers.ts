import { vi } from "vitest";

/**
 * An answer that arrives outside act() may let React show a countdown before it has run the
 * effect that starts the countdown's clock; drive fake timers only once that clock exists.
 */
export async function countdownStarted(): Promise<void> {
  while (vi.getTimerCount() === 0) {
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
}
