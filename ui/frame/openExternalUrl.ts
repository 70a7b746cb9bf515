import { shellBridge, type ShellBridge } from "./mode";

export interface OpenOptions {
  /** Opened instead when the shell cannot open the address; its own failure is ignored. */
  fallbackHref?: string;
  /** An address handled by another program (mailto:, tel:, whatsapp:). */
  program?: boolean;
  /** The browser window to open it in, without a referrer. */
  windowName?: string;
}

/** Asks the shell to open an address, then the fallback when the shell could not. */
export async function openThroughShell(
  bridge: ShellBridge,
  url: string,
  fallbackHref?: string,
): Promise<void> {
  try {
    await bridge.invoke("openUrl", { url });
  } catch (failure) {
    if (fallbackHref === undefined) throw failure;
    await bridge.invoke("openUrl", { url: fallbackHref }).catch(() => undefined);
  }
}

/**
 * Opens an address outside the UI: through the shell in shell mode; in a browser a program address
 * in place, a named window without referrer, or a new tab without opener or referrer.
 */
export async function openExternalUrl(url: string, options: OpenOptions = {}): Promise<void> {
  const bridge = shellBridge();
  if (bridge) {
    await openThroughShell(bridge, url, options.fallbackHref);
    return;
  }
  if (options.program) window.location.assign(url);
  else if (options.windowName !== undefined) window.open(url, options.windowName, "noreferrer");
  else window.open(url, "_blank", "noopener,noreferrer");
}
