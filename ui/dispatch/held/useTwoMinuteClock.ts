import { useEffect, useState } from "react";
import { nextTwoMinuteWake } from "./heldRules";

/**
 * A clock that moves only when one of these orders (creation times) passes its two minutes, so
 * "Já aceitei no Gestor" appears on time without polling.
 */
export function useTwoMinuteClock(createdAts: readonly string[]): number {
  const [now, setNow] = useState(() => Date.now());
  const wake = nextTwoMinuteWake(createdAts, now);
  useEffect(() => {
    if (wake === null) return undefined;
    const timer = setTimeout(
      () => {
        setNow(Date.now());
      },
      Math.max(0, wake - Date.now()),
    );
    return () => {
      clearTimeout(timer);
    };
  }, [wake]);
  return now;
}
