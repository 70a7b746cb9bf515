import { useEffect, useState, useSyncExternalStore } from "react";
import { ActionRegistry } from "./ActionRegistry";

// Done marks disappear a little after they expire, without any user input.
const EXPIRY_SLACK_MS = 50;

/** The screen's own registry; the screen re-renders whenever the registry changes. */
export function useActionRegistry(): ActionRegistry {
  const [registry] = useState(() => new ActionRegistry());
  const version = useSyncExternalStore(registry.subscribe, registry.getVersion);

  useEffect(() => {
    const expiry = registry.nextExpiry();
    if (expiry === undefined) return undefined;
    const timer = setTimeout(
      () => {
        registry.refresh();
      },
      Math.max(0, expiry - Date.now()) + EXPIRY_SLACK_MS,
    );
    return () => {
      clearTimeout(timer);
    };
  }, [registry, version]);

  return registry;
}
