import { ApiError } from "../../service/ApiError";
import { isActiveAt, isSamePause, type Pause, type ShownPause } from "./pause";

// iFood accepts a new or ended pause at once but takes minutes to show it in its lists. The page
// keeps what it did for ten minutes and merges it with what it reads back, so a pause just
// created does not vanish at the next read and one just ended does not come back.

export const PAUSE_LOG_MS = 600_000;

export interface CreatePauseBody {
  durationMinutes: number;
  note: string;
}

/** The requests the log speaks through. */
export interface PauseRequests {
  create(merchantId: string, body: CreatePauseBody): Promise<Pause>;
  end(merchantId: string, pauseId: string): Promise<void>;
}

export interface PauseView {
  /** Null while nothing was read and nothing created (the card shows "Carregando…"). */
  pauses: ShownPause[] | null;
  /** A pause was ended from this page and iFood may still report the store as not open. */
  endPending: boolean;
}

export interface StillActive {
  pause: Pause;
  error: unknown;
}

export type CreateOutcome =
  | { status: "busy" }
  | { status: "failed"; error: unknown }
  | { status: "created"; pause: Pause; replaced: Pause[]; stillActive: StillActive[] };

export type RemoveOutcome =
  { status: "busy" } | { status: "failed"; error: unknown } | { status: "removed" };

interface Sent<T> {
  value: T;
  sentAt: number;
}

interface StoreLog {
  /** Null: never read, or the last read failed. */
  lastRead: Pause[] | null;
  created: Sent<Pause>[];
  ended: Sent<string>[];
}

type Listener = () => void;

const NO_ID_TEXT = "A pausa não tem identificação no iFood.";

function isGone(error: unknown): boolean {
  return error instanceof ApiError && (error.status === 404 || error.code === "IFOOD_NOT_FOUND");
}

/** One per page visit: the pauses read, created and ended, per iFood store. */
export class PauseSync {
  private readonly logs = new Map<string, StoreLog>();
  private readonly creating = new Set<string>();
  private readonly removing = new Set<string>();
  private readonly listeners = new Set<Listener>();
  private currentVersion = 0;

  constructor(
    private readonly requests: PauseRequests,
    private readonly now: () => number = Date.now,
  ) {}

  subscribe = (listener: Listener): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  getVersion = (): number => this.currentVersion;

  view(merchantId: string, instant: number): PauseView {
    const log = this.logOf(merchantId);
    const endedIds = new Set(this.fresh(log.ended, instant).map((entry) => entry.value));
    const read = (log.lastRead ?? []).filter((pause) => !endedIds.has(pause.id));
    const unseen = this.fresh(log.created, instant)
      .map((entry) => entry.value)
      .filter((created) => !endedIds.has(created.id))
      .filter((created) => !(log.lastRead ?? []).some((pause) => isSamePause(pause, created)));
    const pauses =
      log.lastRead === null && unseen.length === 0
        ? null
        : [
            ...read.map((pause) => ({ pause, waiting: false })),
            ...unseen.map((pause) => ({ pause, waiting: true })),
          ];
    return { pauses, endPending: endedIds.size > 0 };
  }

  /** A fresh read of the store's pauses, or null when it failed. */
  ingestRead(merchantId: string, read: Pause[] | null): void {
    const log = this.logOf(merchantId);
    log.lastRead = read;
    if (read !== null) {
      const at = this.now();
      log.created = this.fresh(log.created, at).filter(
        (entry) => !read.some((pause) => isSamePause(pause, entry.value)),
      );
      const keptCreatedIds = new Set(log.created.map((entry) => entry.value.id));
      log.ended = this.fresh(log.ended, at).filter(
        (entry) =>
          read.some((pause) => pause.id === entry.value) || keptCreatedIds.has(entry.value),
      );
    }
    this.bump();
  }

  isCreating(merchantId: string): boolean {
    return this.creating.has(merchantId);
  }

  isRemoving(merchantId: string, pauseId: string): boolean {
    return this.removing.has(pairKey(merchantId, pauseId));
  }

  /** A create or an end of this store is running. */
  isBusy(merchantId: string): boolean {
    if (this.creating.has(merchantId)) return true;
    const prefix = pairKey(merchantId, "");
    return [...this.removing].some((key) => key.startsWith(prefix));
  }

  /**
   * Creates a pause, then ends every other pause active now (one after the other, in the order
   * shown), so the new one replaces it; scheduled pauses stay.
   */
  async create(merchantId: string, body: CreatePauseBody): Promise<CreateOutcome> {
    if (this.creating.has(merchantId)) return { status: "busy" };
    this.creating.add(merchantId);
    this.bump();
    try {
      let pause: Pause;
      try {
        pause = await this.requests.create(merchantId, body);
      } catch (error) {
        return { status: "failed", error };
      }
      const at = this.now();
      const before = this.view(merchantId, at).pauses ?? [];
      this.logOf(merchantId).created.push({ value: pause, sentAt: at });
      this.bump();
      const replaced: Pause[] = [];
      const stillActive: StillActive[] = [];
      for (const { pause: shown } of before) {
        if (isSamePause(shown, pause) || !isActiveAt(shown, at)) continue;
        const error = await this.endStep(merchantId, shown);
        if (error === null) replaced.push(shown);
        else stillActive.push({ pause: shown, error });
      }
      return { status: "created", pause, replaced, stillActive };
    } finally {
      this.creating.delete(merchantId);
      this.bump();
    }
  }

  async remove(merchantId: string, pause: Pause): Promise<RemoveOutcome> {
    const key = pairKey(merchantId, pause.id);
    if (this.removing.has(key)) return { status: "busy" };
    this.removing.add(key);
    this.bump();
    try {
      const error = await this.endStep(merchantId, pause);
      return error === null ? { status: "removed" } : { status: "failed", error };
    } finally {
      this.removing.delete(key);
      this.bump();
    }
  }

  /** Ends one pause; null on success (a pause iFood no longer has counts as ended). */
  private async endStep(merchantId: string, pause: Pause): Promise<unknown> {
    if (pause.id === "") return new ApiError(NO_ID_TEXT, 400);
    try {
      await this.requests.end(merchantId, pause.id);
    } catch (error) {
      if (!isGone(error)) return error;
    }
    this.logOf(merchantId).ended.push({ value: pause.id, sentAt: this.now() });
    this.bump();
    return null;
  }

  private fresh<T>(entries: Sent<T>[], instant: number): Sent<T>[] {
    return entries.filter((entry) => instant - entry.sentAt < PAUSE_LOG_MS);
  }

  private logOf(merchantId: string): StoreLog {
    let log = this.logs.get(merchantId);
    if (log === undefined) {
      log = { lastRead: null, created: [], ended: [] };
      this.logs.set(merchantId, log);
    }
    return log;
  }

  private bump(): void {
    this.currentVersion += 1;
    for (const listener of this.listeners) listener();
  }
}

function pairKey(merchantId: string, pauseId: string): string {
  return `${merchantId}\u0000${pauseId}`;
}
