import { clockTime } from "../../dispatch/data/timeText";
import { isActiveAt, type Pause } from "../pauses/pause";

// Whether iFood shows a store open, closed, paused or unknown, and why; computed, never received.

export type StoreStatusKind = "open" | "closed" | "paused" | "unknown" | "unlinked";
export type PillTone = "success" | "danger" | "warning" | "neutral";

export interface StoreStatus {
  kind: StoreStatusKind;
  label: string;
  reason: string | null;
}

const LOOK: Record<StoreStatusKind, { label: string; tone: PillTone }> = {
  open: { label: "Aberta", tone: "success" },
  closed: { label: "Fechada", tone: "danger" },
  paused: { label: "Pausada", tone: "warning" },
  unknown: { label: "Sem informação", tone: "neutral" },
  unlinked: { label: "Não autorizada", tone: "neutral" },
};

export const PAUSE_ENDED_REASON =
  "Pausa encerrada. O iFood pode levar alguns minutos para atualizar a situação.";

export interface StatusFacts {
  linked: boolean;
  open: boolean | null;
  message: string | null;
}

function status(kind: StoreStatusKind, reason: string | null): StoreStatus {
  return { kind, label: LOOK[kind].label, reason };
}

function messageOrNone(message: string | null): string | null {
  return message === null || message.trim() === "" ? null : message;
}

export function pillTone(kind: StoreStatusKind): PillTone {
  return LOOK[kind].tone;
}

/**
 * The store's status at the page clock, from what iFood said, the pauses shown and whether a pause
 * was just ended from this page (iFood may still report the store as not open for a while).
 */
export function storeStatus(
  facts: StatusFacts,
  pauses: readonly Pause[] | null,
  clock: number,
  endPending: boolean,
): StoreStatus {
  const message = messageOrNone(facts.message);
  if (!facts.linked) return status("unlinked", message);
  const running = (pauses ?? []).find((pause) => isActiveAt(pause, clock));
  if (running !== undefined) {
    const reason =
      facts.open === false && message !== null ? message : `Pausa até ${clockTime(running.end)}`;
    return status("paused", reason);
  }
  if (endPending && facts.open !== true) return status("unknown", PAUSE_ENDED_REASON);
  if (facts.open === true) return status("open", null);
  if (facts.open === false) return status("closed", message);
  return status("unknown", message);
}
