/** How long a success stays marked as done. */
export const DONE_MARK_MS = 60_000;

export type ActionOutcome<T> =
  { status: "busy" } | { status: "ok"; value: T } | { status: "failed"; error: unknown };

type Listener = () => void;

function doneKey(key: string, what: string): string {
  return `${key}\u0000${what}`;
}

/**
 * Keeps a user from firing the same action twice (one running action per key) and remembers
 * successes for a minute so screens can show them as done.
 */
export class ActionRegistry {
  private readonly running = new Map<string, string>();
  private readonly doneMarks = new Map<string, number>();
  private readonly listeners = new Set<Listener>();
  private currentVersion = 0;

  constructor(private readonly now: () => number = Date.now) {}

  get version(): number {
    return this.currentVersion;
  }

  subscribe = (listener: Listener): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  getVersion = (): number => this.currentVersion;

  async run<T>(key: string, what: string, action: () => Promise<T>): Promise<ActionOutcome<T>> {
    if (this.running.has(key)) return { status: "busy" };
    this.running.set(key, what);
    this.bump();
    try {
      const value = await action();
      this.doneMarks.set(doneKey(key, what), this.now());
      return { status: "ok", value };
    } catch (error) {
      return { status: "failed", error };
    } finally {
      this.running.delete(key);
      this.bump();
    }
  }

  isRunning(key: string): boolean {
    return this.running.has(key);
  }

  runningWhat(key: string): string | undefined {
    return this.running.get(key);
  }

  anyRunning(): boolean {
    return this.running.size > 0;
  }

  /** When the action succeeded, if that was less than a minute before `at`. */
  doneAt(
    key: string,
    what: string,
    suppress: boolean,
    at: number = this.now(),
  ): number | undefined {
    if (suppress) return undefined;
    const mark = this.doneMarks.get(doneKey(key, what));
    return mark !== undefined && at - mark < DONE_MARK_MS ? mark : undefined;
  }

  /** Marks an action done without running it (the user confirmed a lost answer did arrive). */
  markSent(key: string, what: string): void {
    this.doneMarks.set(doneKey(key, what), this.now());
    this.bump();
  }

  /** The earliest moment a still-fresh done mark stops being fresh. */
  nextExpiry(at: number = this.now()): number | undefined {
    let earliest: number | undefined;
    for (const mark of this.doneMarks.values()) {
      if (at - mark >= DONE_MARK_MS) continue;
      const expiry = mark + DONE_MARK_MS;
      if (earliest === undefined || expiry < earliest) earliest = expiry;
    }
    return earliest;
  }

  refresh(): void {
    this.bump();
  }

  private bump(): void {
    this.currentVersion += 1;
    for (const listener of this.listeners) listener();
  }
}
