import { shellBridge } from "./mode";

/** Opens an address outside the UI: the system browser in shell mode, a new tab otherwise. */
export async function openExternalUrl(url: string): Promise<void> {
  const bridge = shellBridge();
  if (bridge) {
    await bridge.invoke("openUrl", { url });
    return;
  }
  window.open(url, "_blank", "noopener,noreferrer");
}
