/** How a screen shows the channel: `connection state`. */
export type ConnectionState = "connected" | "connecting" | "offline";

/** A screen shows "connecting" during its first 5 s unless it has been connected since. */
export const CONNECTING_GRACE_MS = 5_000;

export function connectionState(
  connected: boolean,
  msSinceOpen: number,
  connectedSinceOpen: boolean,
): ConnectionState {
  if (connected) return "connected";
  if (!connectedSinceOpen && msSinceOpen < CONNECTING_GRACE_MS) return "connecting";
  return "offline";
}
