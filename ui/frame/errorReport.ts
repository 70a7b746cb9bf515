// Unexpected failures of the UI go to the automatic error report. Sending them to the service
// is not wired yet; the listeners and the error boundary already hand their failures here.

export const reportClientError: (failure: unknown, source?: string) => void = () => {
  // Not sent yet.
};

let listenersInstalled = false;

/** Installs the page-wide listeners for uncaught failures, once per page. */
export function installGlobalFailureListeners(win: Window = window): void {
  if (listenersInstalled) return;
  listenersInstalled = true;
  win.addEventListener("error", (event) => {
    reportClientError(event.error ?? event.message, event.filename);
  });
  win.addEventListener("unhandledrejection", (event) => {
    reportClientError(event.reason);
  });
}
