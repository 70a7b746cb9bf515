import { useEffect, useState } from "react";
import { CONNECTING_GRACE_MS, connectionState, type ConnectionState } from "./connectionState";

/** The screen's `connection state` from its channel connected flag. */
export function useConnectionState(connected: boolean): ConnectionState {
  const [graceOver, setGraceOver] = useState(false);
  const [connectedSinceOpen, setConnectedSinceOpen] = useState(connected);
  // Remembered during render: a flag that dropped again must not bring "connecting" back.
  if (connected && !connectedSinceOpen) setConnectedSinceOpen(true);

  useEffect(() => {
    const timer = setTimeout(() => {
      setGraceOver(true);
    }, CONNECTING_GRACE_MS);
    return () => {
      clearTimeout(timer);
    };
  }, []);

  return connectionState(connected, graceOver ? CONNECTING_GRACE_MS : 0, connectedSinceOpen);
}
