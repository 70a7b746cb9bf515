import { useEffect, useState } from "react";

export const PAGE_CLOCK_MS = 10_000;

/** The time now, updated every `intervalMs` (10 s: lateness and problem clocks). */
export function usePageClock(intervalMs: number = PAGE_CLOCK_MS): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = setInterval(() => {
      setNow(Date.now());
    }, intervalMs);
    return () => {
      clearInterval(timer);
    };
  }, [intervalMs]);
  return now;
}
