// The shell's updater, version and restart operations, as the update gate uses them.
import { isRecord } from "../../service/responseBody";
import type { ShellBridge } from "../mode";

/** An update found by a check; the shell keeps it under `handle` until released or installed. */
export interface UpdateDescriptor {
  handle: number;
  currentVersion: string;
  version: string;
  date: string | null;
  notes: string;
  manifest: unknown;
}

export interface Updater {
  appVersion(): Promise<string | null>;
  /** Null when there is no newer version. */
  checkUpdate(timeoutMs: number): Promise<UpdateDescriptor | null>;
  /** Messages of the progress channel reach `onMessage` in order. */
  downloadAndInstall(
    handle: number,
    timeoutMs: number,
    onMessage: (message: unknown) => void,
  ): Promise<void>;
  releaseUpdate(handle: number): Promise<void>;
  restartApp(): Promise<void>;
}

/** The bridge also opens one-way progress channels; the returned id goes with the request. */
interface ChannelBridge extends ShellBridge {
  channel(onMessage: (message: unknown) => void): number;
}

function hasChannels(bridge: ShellBridge): bridge is ChannelBridge {
  return typeof (bridge as Partial<ChannelBridge>).channel === "function";
}

export function parseUpdateDescriptor(reply: unknown): UpdateDescriptor | null {
  if (reply === null || reply === undefined) return null;
  if (!isRecord(reply) || typeof reply.handle !== "number" || typeof reply.version !== "string") {
    throw new Error("the shell answered the update check with an unknown descriptor");
  }
  return {
    handle: reply.handle,
    currentVersion: typeof reply.currentVersion === "string" ? reply.currentVersion : "",
    version: reply.version,
    date: typeof reply.date === "string" ? reply.date : null,
    notes: typeof reply.notes === "string" ? reply.notes : "",
    manifest: reply.rawJson,
  };
}

export function shellUpdater(bridge: ShellBridge): Updater {
  return {
    async appVersion() {
      const version = await bridge.invoke("appVersion");
      return typeof version === "string" && version !== "" ? version : null;
    },
    async checkUpdate(timeoutMs) {
      return parseUpdateDescriptor(await bridge.invoke("checkUpdate", { timeoutMs }));
    },
    async downloadAndInstall(handle, timeoutMs, onMessage) {
      if (!hasChannels(bridge)) throw new Error("the shell offers no progress channel");
      const channel = bridge.channel(onMessage);
      await bridge.invoke("downloadAndInstall", { handle, channel, timeoutMs });
    },
    async releaseUpdate(handle) {
      await bridge.invoke("releaseUpdate", { handle });
    },
    async restartApp() {
      await bridge.invoke("restartApp");
    },
  };
}
