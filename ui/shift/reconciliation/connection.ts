import { createContext, use } from "react";

/**
 * Whether the console's real-time channel is up. Like the console's own order writes, every
 * decision recorded in the reconciliation waits for it: offline the dialog stays readable only.
 */
export const ReconciliationConnection = createContext(true);

/** True while the reconciliation's writes must wait for the connection to come back. */
export function useWritesOffline(): boolean {
  return !use(ReconciliationConnection);
}
