import { ApiError } from "./ApiError";

/** What the service pushes; none of them carries data the UI reads. */
export const REALTIME_EVENTS = [
  "dashboard_updated",
  "new_order",
  "held_updated",
  "shift_changed",
] as const;
export type RealtimeEvent = (typeof REALTIME_EVENTS)[number];

/** At least this long between two re-authentications started by a server-side disconnect. */
export const REAUTH_SPACING_MS = 10_000;

/** The part of a Socket.IO client socket the page uses. */
export interface ChannelSocket {
  readonly connected: boolean;
  connect(): unknown;
  disconnect(): unknown;
  on(event: string, listener: (...args: unknown[]) => void): unknown;
  off(event: string, listener: (...args: unknown[]) => void): unknown;
}

export type AuthCallback = (callback: (auth: { token: string | null }) => void) => void;

export interface ChannelClientOptions {
  path: string;
  transports: string[];
  autoConnect: boolean;
  reconnection: boolean;
  reconnectionAttempts: number;
  reconnectionDelay: number;
  reconnectionDelayMax: number;
  randomizationFactor: number;
  timeout: number;
  auth: AuthCallback;
}

export interface RealtimeChannelDependencies {
  baseUrl: string;
  createSocket: (url: string, options: ChannelClientOptions) => ChannelSocket;
  /** The stored access token, read afresh at every connection attempt. */
  readToken: () => string | null;
  refreshAccessToken: () => Promise<unknown>;
  now: () => number;
  sleep: (ms: number) => Promise<void>;
}

export interface RealtimeChannels {
  getRealtimeChannel: () => ChannelSocket | null;
  closeRealtimeChannel: () => void;
}

/** The client settings: connect only when asked, retry lost transports forever. */
export function channelClientOptions(readToken: () => string | null): ChannelClientOptions {
  return {
    path: "/socket.io",
    transports: ["polling", "websocket", "webtransport"],
    autoConnect: false,
    reconnection: true,
    reconnectionAttempts: Infinity,
    reconnectionDelay: 1_000,
    reconnectionDelayMax: 5_000,
    randomizationFactor: 0.5,
    timeout: 20_000,
    auth: (callback) => {
      callback({ token: readToken() });
    },
  };
}

/**
 * The page's one channel. A server-side disconnect ("io server disconnect", for instance when the
 * access token ran out) is not retried by the client, so the channel renews the token and
 * connects again, never more often than every 10 s across all channels of the page.
 */
export function createRealtimeChannels(deps: RealtimeChannelDependencies): RealtimeChannels {
  let current: ChannelSocket | null = null;
  let lastReauthStart: number | null = null;

  async function waitForSpacing(): Promise<void> {
    while (lastReauthStart !== null && deps.now() < lastReauthStart + REAUTH_SPACING_MS) {
      await deps.sleep(lastReauthStart + REAUTH_SPACING_MS - deps.now());
    }
  }

  async function reauthenticate(channel: ChannelSocket): Promise<void> {
    for (;;) {
      await waitForSpacing();
      if (current !== channel) return;
      lastReauthStart = deps.now();
      try {
        await deps.refreshAccessToken();
      } catch (error) {
        // No answer: try again once the spacing allows. Any other failure already ended the
        // session (a rejected refresh token sends the page to the sign-in screen).
        if (error instanceof ApiError && error.status === 0) continue;
        return;
      }
      if (current === channel) channel.connect();
      return;
    }
  }

  function getRealtimeChannel(): ChannelSocket | null {
    if (deps.readToken() === null) return null;
    if (current === null) {
      const channel = deps.createSocket(deps.baseUrl, channelClientOptions(deps.readToken));
      channel.on("disconnect", (reason) => {
        if (reason === "io server disconnect") void reauthenticate(channel);
      });
      current = channel;
    }
    return current;
  }

  function closeRealtimeChannel(): void {
    const channel = current;
    current = null;
    channel?.disconnect();
  }

  return { getRealtimeChannel, closeRealtimeChannel };
}
