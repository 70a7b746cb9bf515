// Which failures are worth an automatic report, and how often.

export interface FailureDescription {
  name: string;
  message: string;
  stack: string;
}

export const REPORT_WINDOW_MS = 60_000;
export const REPORTS_PER_WINDOW = 5;
const FINGERPRINT_MESSAGE_LIMIT = 80;

export function describeFailure(failure: unknown): FailureDescription {
  if (failure instanceof Error) {
    return {
      name: failure.name || "Error",
      message: failure.message || "",
      stack: failure.stack ?? "",
    };
  }
  return { name: "NonError", message: typeof failure === "string" ? failure : "", stack: "" };
}

const BROWSER_NOISE =
  /ResizeObserver loop (limit exceeded|completed with undelivered notifications)/i;
const EXTENSION_ADDRESS =
  /(chrome-extension|moz-extension|safari-extension|safari-web-extension):\/\//;

/** Browser noise and failures coming from extensions are not the program's own. */
export function isIgnoredFailure(failure: FailureDescription, source: string): boolean {
  return (
    BROWSER_NOISE.test(failure.message) ||
    EXTENSION_ADDRESS.test(failure.stack) ||
    EXTENSION_ADDRESS.test(source)
  );
}

/** Failures differing only in numbers (an order number) count as the same failure. */
export function failureFingerprint(failure: FailureDescription): string {
  const firstLine = failure.message.split("\n")[0] ?? "";
  const messagePart = firstLine.replace(/\d+/g, "#").slice(0, FINGERPRINT_MESSAGE_LIMIT);
  return `${failure.name}|${messagePart}`;
}

/** At most five reports a minute, and one per fingerprint a minute. Lives as long as the page. */
export class ReportThrottle {
  private sendTimes: number[] = [];
  private readonly lastByFingerprint = new Map<string, number>();

  allow(fingerprint: string, now: number): boolean {
    this.sendTimes = this.sendTimes.filter((time) => now - time < REPORT_WINDOW_MS);
    if (this.sendTimes.length >= REPORTS_PER_WINDOW) return false;
    const last = this.lastByFingerprint.get(fingerprint);
    if (last !== undefined && now - last < REPORT_WINDOW_MS) return false;
    this.lastByFingerprint.set(fingerprint, now);
    this.sendTimes.push(now);
    return true;
  }
}
