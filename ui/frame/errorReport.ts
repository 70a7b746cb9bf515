// Unexpected failures of the UI reach the service without the user's involvement: filtered,
// throttled and redacted; never shown, never retried.
import { accessToken } from "../service/session";
import { buildSettings } from "./config";
import { isShellMode } from "./mode";
import { redactForReport } from "./reportRedaction";
import {
  describeFailure,
  failureFingerprint,
  isIgnoredFailure,
  ReportThrottle,
} from "./reportThrottle";

export const APP_VERSION = "0.2.45";
/** Agreed with the service as the desktop program's client kind. */
export const DESKTOP_PLATFORM = "desktop";
const REPORT_TIMEOUT_MS = 10_000;

export interface ClientErrorReport {
  message: string;
  stack: string;
  screen: string;
  appVersion: string;
  runtimeVersion: string;
  platform: string;
}

export function buildClientErrorReport(
  failure: unknown,
  screen: string,
  shell: boolean,
  runtimeVersion: string,
): ClientErrorReport {
  const described = describeFailure(failure);
  return {
    message: redactForReport(`${described.name}: ${described.message}`, 500),
    stack: redactForReport(described.stack, 4000),
    screen,
    appVersion: APP_VERSION,
    runtimeVersion,
    platform: shell ? DESKTOP_PLATFORM : "web",
  };
}

const throttle = new ReportThrottle();

export function reportClientError(failure: unknown, source = ""): void {
  try {
    const described = describeFailure(failure);
    if (isIgnoredFailure(described, source)) return;
    if (!throttle.allow(failureFingerprint(described), Date.now())) return;
    const body = buildClientErrorReport(failure, window.location.pathname, isShellMode(), "");
    const headers: Record<string, string> = { "Content-Type": "application/json" };
    const token = accessToken();
    if (token) headers.Authorization = `Bearer ${token}`;
    fetch(`${buildSettings.apiBaseUrl}/client-error`, {
      method: "POST",
      headers,
      body: JSON.stringify(body),
      signal: AbortSignal.timeout(REPORT_TIMEOUT_MS),
    }).catch(() => {
      // A refused or unreachable report is dropped.
    });
  } catch {
    // Reporting must never become a failure of its own.
  }
}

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
