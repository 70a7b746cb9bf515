import { reportClientError } from "../../../frame/errorReport";

// The system's print-to-PDF offers the document title as the file name: the title carries the
// report's file name while the print runs, and comes back once printing ends.

/** When the platform never says printing ended, the title still comes back after this. */
export const TITLE_RESTORE_MS = 30_000;

export interface PrintHost {
  document: { title: string };
  print(): void;
  addEventListener(type: "afterprint", listener: () => void): void;
  removeEventListener(type: "afterprint", listener: () => void): void;
}

// A print started before the last one gave the title back restores it first, so the title
// remembered is always the page's own.
let restorePending: (() => void) | null = null;

export function printWithTitle(
  fileName: string,
  host: PrintHost = window,
  reportFailure: (failure: unknown) => void = reportClientError,
): void {
  restorePending?.();
  const pageTitle = host.document.title;
  const restore = () => {
    if (restorePending !== restore) return;
    restorePending = null;
    host.document.title = pageTitle;
    host.removeEventListener("afterprint", restore);
    clearTimeout(timer);
  };
  restorePending = restore;
  host.document.title = fileName;
  host.addEventListener("afterprint", restore);
  const timer = setTimeout(restore, TITLE_RESTORE_MS);
  try {
    host.print();
  } catch (failure) {
    restore();
    reportFailure(failure);
  }
}
