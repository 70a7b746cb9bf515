import type { ChannelClientOptions, ChannelSocket } from "./realtimeChannel";

type Listener = (...args: unknown[]) => void;

/** A stand-in for the Socket.IO client socket in unit tests: records calls, emits on demand. */
export class TestSocket implements ChannelSocket {
  connected = false;
  connectCalls = 0;
  disconnectCalls = 0;
  private readonly listeners = new Map<string, Set<Listener>>();

  constructor(
    readonly url = "",
    readonly options: ChannelClientOptions | null = null,
  ) {}

  connect(): void {
    this.connectCalls += 1;
  }

  disconnect(): void {
    this.disconnectCalls += 1;
    if (this.connected) this.serverSays("disconnect", "io client disconnect");
  }

  on(event: string, listener: Listener): void {
    const set = this.listeners.get(event) ?? new Set<Listener>();
    set.add(listener);
    this.listeners.set(event, set);
  }

  off(event: string, listener: Listener): void {
    this.listeners.get(event)?.delete(listener);
  }

  listenerCount(event: string): number {
    return this.listeners.get(event)?.size ?? 0;
  }

  /** Delivers an event as the client library would, keeping `connected` in step. */
  serverSays(event: string, ...args: unknown[]): void {
    if (event === "connect") this.connected = true;
    if (event === "disconnect") this.connected = false;
    for (const listener of [...(this.listeners.get(event) ?? [])]) listener(...args);
  }

  /** The auth object the next handshake would send. */
  handshakeAuth(): { token: string | null } | null {
    let sent: { token: string | null } | null = null;
    this.options?.auth((auth) => {
      sent = auth;
    });
    return sent;
  }
}
