import { io, type ManagerOptions, type SocketOptions } from "socket.io-client";
import { buildSettings } from "../frame/config";
import { refreshAccessToken } from "./api";
import { createRealtimeChannels } from "./realtimeChannel";
import { accessToken } from "./session";

const pageChannels = createRealtimeChannels({
  baseUrl: buildSettings.apiBaseUrl,
  createSocket: (url, options) => io(url, options as Partial<ManagerOptions & SocketOptions>),
  readToken: accessToken,
  refreshAccessToken,
  now: () => Date.now(),
  sleep: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
});

export const { getRealtimeChannel, closeRealtimeChannel } = pageChannels;
