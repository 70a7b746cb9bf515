import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "./ApiError";
import { createRealtimeChannels, REAUTH_SPACING_MS, type ChannelSocket } from "./realtimeChannel";
import { TestSocket } from "./realtimeTestSocket";

function setUp(refresh: () => Promise<unknown>) {
  let token: string | null = "token-a";
  const sockets: TestSocket[] = [];
  const refreshStarts: number[] = [];
  const channels = createRealtimeChannels({
    baseUrl: "https://api.example",
    createSocket: (url, options) => {
      const socket = new TestSocket(url, options);
      sockets.push(socket);
      return socket;
    },
    readToken: () => token,
    refreshAccessToken: () => {
      refreshStarts.push(Date.now());
      return refresh();
    },
    now: () => Date.now(),
    sleep: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
  });
  return {
    channels,
    sockets,
    refreshStarts,
    setToken: (value: string | null) => {
      token = value;
    },
  };
}

const asTest = (channel: ChannelSocket | null): TestSocket => {
  if (!(channel instanceof TestSocket)) throw new Error("no channel");
  return channel;
};

function serverDisconnect(socket: TestSocket): void {
  socket.serverSays("connect");
  socket.serverSays("disconnect", "io server disconnect");
}

describe("the page's real-time channel", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.setSystemTime(1_000_000);
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it("exists only with a stored token, is created once and does not connect by itself", () => {
    const { channels, sockets, setToken } = setUp(() => Promise.resolve());
    setToken(null);
    expect(channels.getRealtimeChannel()).toBeNull();
    setToken("token-a");
    const channel = asTest(channels.getRealtimeChannel());
    expect(channels.getRealtimeChannel()).toBe(channel);
    expect(sockets).toHaveLength(1);
    expect(channel.url).toBe("https://api.example");
    expect(channel.connectCalls).toBe(0);
  });

  it("sends the token stored at the moment of each connection attempt", () => {
    const { channels, setToken } = setUp(() => Promise.resolve());
    const channel = asTest(channels.getRealtimeChannel());
    expect(channel.handshakeAuth()).toEqual({ token: "token-a" });
    setToken("token-renewed");
    expect(channel.handshakeAuth()).toEqual({ token: "token-renewed" });
  });

  it("re-authenticates after a server disconnect and connects again", async () => {
    const { channels, refreshStarts } = setUp(() => Promise.resolve());
    const channel = asTest(channels.getRealtimeChannel());
    serverDisconnect(channel);
    await vi.advanceTimersByTimeAsync(0);
    expect(refreshStarts).toEqual([1_000_000]);
    expect(channel.connectCalls).toBe(1);
  });

  it("leaves lost transports to the client's own reconnection", async () => {
    const { channels, refreshStarts } = setUp(() => Promise.resolve());
    const channel = asTest(channels.getRealtimeChannel());
    channel.serverSays("connect");
    channel.serverSays("disconnect", "transport close");
    await vi.advanceTimersByTimeAsync(30_000);
    expect(refreshStarts).toEqual([]);
    expect(channel.connectCalls).toBe(0);
  });

  it("spaces two re-authentications 10 s apart when the service disconnects twice within 3 s", async () => {
    const { channels, refreshStarts } = setUp(() => Promise.resolve());
    const channel = asTest(channels.getRealtimeChannel());
    serverDisconnect(channel);
    await vi.advanceTimersByTimeAsync(3_000);
    serverDisconnect(channel);
    await vi.advanceTimersByTimeAsync(REAUTH_SPACING_MS - 3_000 - 1);
    expect(refreshStarts).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(refreshStarts).toEqual([1_000_000, 1_000_000 + REAUTH_SPACING_MS]);
    expect(channel.connectCalls).toBe(2);
  });

  it("keeps trying every 10 s while the network is down, then connects", async () => {
    let failures = 2;
    const { channels, refreshStarts } = setUp(() =>
      failures-- > 0 ? Promise.reject(new ApiError("Sem conexão.", 0)) : Promise.resolve(),
    );
    const channel = asTest(channels.getRealtimeChannel());
    serverDisconnect(channel);
    await vi.advanceTimersByTimeAsync(25_000);
    expect(refreshStarts).toEqual([1_000_000, 1_010_000, 1_020_000]);
    expect(channel.connectCalls).toBe(1);
  });

  it("stops when the renewal is refused (the session has ended)", async () => {
    const { channels, refreshStarts } = setUp(() =>
      Promise.reject(new ApiError("Sessão expirada. Entre novamente.", 401)),
    );
    const channel = asTest(channels.getRealtimeChannel());
    serverDisconnect(channel);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(refreshStarts).toHaveLength(1);
    expect(channel.connectCalls).toBe(0);
  });

  it("abandons a pending re-authentication once the channel was closed and replaced", async () => {
    const { channels, refreshStarts } = setUp(() => Promise.resolve());
    const first = asTest(channels.getRealtimeChannel());
    serverDisconnect(first);
    await vi.advanceTimersByTimeAsync(1_000);
    serverDisconnect(first);
    channels.closeRealtimeChannel();
    const second = asTest(channels.getRealtimeChannel());
    await vi.advanceTimersByTimeAsync(20_000);
    expect(refreshStarts).toHaveLength(1);
    expect(first.connectCalls).toBe(1);
    expect(second.connectCalls).toBe(0);
  });

  it("after sign-out and a new sign-in, a new channel authenticates with the new token", () => {
    const { channels, sockets, setToken } = setUp(() => Promise.resolve());
    const first = asTest(channels.getRealtimeChannel());
    first.serverSays("connect");
    channels.closeRealtimeChannel();
    expect(first.disconnectCalls).toBe(1);
    setToken(null);
    expect(channels.getRealtimeChannel()).toBeNull();

    setToken("token-b");
    const second = asTest(channels.getRealtimeChannel());
    expect(second).not.toBe(first);
    expect(sockets).toHaveLength(2);
    expect(second.handshakeAuth()).toEqual({ token: "token-b" });
  });
});
