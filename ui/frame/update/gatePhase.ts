import type { UpdateProgress } from "./updateProgress";

/** Where the gate stands; the routed screens exist from the first `running` on. */
export type GatePhase =
  | { kind: "starting" }
  | { kind: "running" }
  /** `atStartup`: found by the start-up check, before any screen was shown. */
  | { kind: "updating"; progress: UpdateProgress | null; atStartup: boolean }
  | { kind: "failed"; message: string };

export function showsScreens(phase: GatePhase): boolean {
  if (phase.kind === "starting") return false;
  return phase.kind !== "updating" || !phase.atStartup;
}
