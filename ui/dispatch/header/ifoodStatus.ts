import { normalizeIfoodStoreStatus, normalizeList } from "../records/normalize";
import type { IfoodStoreStatus } from "../records/types";
import { createLoadSequence } from "../data/loadSequence";

export type IfoodPillState =
  { kind: "loading" } | { kind: "ready"; stores: IfoodStoreStatus[] } | { kind: "unavailable" };

export type IfoodOverall = "open" | "closed" | "unknown";

export const IFOOD_POLL_MS = 60_000;
export const IFOOD_UNAVAILABLE_TEXT = "Não foi possível consultar o iFood.";

/** GET /store/ifood-status as the console reads it. */
export function normalizeIfoodStatusList(raw: unknown): IfoodStoreStatus[] {
  return normalizeList(raw, normalizeIfoodStoreStatus, "o estado das lojas do iFood");
}

export function ifoodOverall(state: IfoodPillState): IfoodOverall {
  if (state.kind !== "ready") return "unknown";
  if (state.stores.some((store) => store.open === false)) return "closed";
  if (state.stores.some((store) => store.open === null)) return "unknown";
  return "open";
}

export function ifoodPillHidden(state: IfoodPillState): boolean {
  return state.kind === "loading" || (state.kind === "ready" && state.stores.length === 0);
}

const SINGLE_STORE_TEXT = {
  open: "Loja aberta no iFood",
  closed: "Loja fechada no iFood",
  unknown: "Status do iFood indisponível",
} as const;

export function ifoodPillText(state: IfoodPillState): string {
  if (state.kind !== "ready") return SINGLE_STORE_TEXT.unknown;
  const [only] = state.stores;
  if (state.stores.length === 1 && only !== undefined) {
    return SINGLE_STORE_TEXT[only.open === null ? "unknown" : only.open ? "open" : "closed"];
  }
  const open = state.stores.filter((store) => store.open === true).length;
  return `${open} de ${state.stores.length} lojas abertas no iFood`;
}

export function ifoodStoreName(store: IfoodStoreStatus): string {
  return store.name ?? "Loja do iFood";
}

export function ifoodStoreStatusLabel(store: IfoodStoreStatus): string {
  return store.open === null ? "Sem informação" : store.open ? "Aberta" : "Fechada";
}

export interface IfoodStatusReader {
  read(): void;
  disconnected(): void;
  /** The screen went away: answers still in flight are dropped. */
  stop(): void;
}

/**
 * Reads the iFood status in sequence: only the newest read's answer counts, and only while the
 * channel is still usable; a disconnection drops any read in flight.
 */
export function createIfoodStatusReader(
  get: () => Promise<unknown>,
  channelUsable: () => boolean,
  onState: (state: IfoodPillState) => void,
): IfoodStatusReader {
  const sequence = createLoadSequence();
  return {
    read() {
      if (!channelUsable()) return;
      const ticket = sequence.start();
      get().then(
        (answer) => {
          if (!sequence.isLatest(ticket) || !channelUsable()) return;
          try {
            onState({ kind: "ready", stores: normalizeIfoodStatusList(answer) });
          } catch {
            onState({ kind: "unavailable" });
          }
        },
        () => {
          if (sequence.isLatest(ticket) && channelUsable()) onState({ kind: "unavailable" });
        },
      );
    },
    disconnected() {
      sequence.invalidate();
      onState({ kind: "unavailable" });
    },
    stop() {
      sequence.invalidate();
    },
  };
}
