// Where WhatsApp conversations open: kept on the device, read once, then held in memory.
import { useSyncExternalStore } from "react";

export type WhatsappTarget = "web" | "desktop";

export const WHATSAPP_TARGET_KEY = "whatsappTarget";

/** Only the stored text "desktop" chooses the program; anything else, or no storage, is web. */
export function whatsappTargetFromStored(stored: string | null): WhatsappTarget {
  return stored === "desktop" ? "desktop" : "web";
}

export interface WhatsappTargetPreference {
  get: () => WhatsappTarget;
  set: (target: WhatsappTarget) => void;
  subscribe: (listener: () => void) => () => void;
}

/** Storage failures never block the choice: it then holds for the running program only. */
export function createWhatsappTargetPreference(
  storage: () => Storage | null,
): WhatsappTargetPreference {
  let held: WhatsappTarget | null = null;
  const listeners = new Set<() => void>();
  return {
    get() {
      if (held === null) {
        try {
          held = whatsappTargetFromStored(storage()?.getItem(WHATSAPP_TARGET_KEY) ?? null);
        } catch {
          held = "web";
        }
      }
      return held;
    },
    set(target) {
      held = target;
      try {
        storage()?.setItem(WHATSAPP_TARGET_KEY, target);
      } catch {
        // Kept in memory for this run.
      }
      for (const listener of [...listeners]) listener();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
  };
}

export const whatsappTarget = createWhatsappTargetPreference(() => window.localStorage);

/** The current preference; screens redraw when it changes. */
export function useWhatsappTarget(
  preference: WhatsappTargetPreference = whatsappTarget,
): WhatsappTarget {
  return useSyncExternalStore(preference.subscribe, preference.get);
}
